/*
 * Runs a timed measurement as a coroutine while Update watches for its end. Awake delays
 * BeginTest, which starts BeginEffectTest on the host object's tool; that lists the names and
 * awaits AnalyzeEffect for one effect at a time. The two sides share mAnalyzeCount, the effects
 * still to do, and mIsAnalyzeUpdate, which is set while a run is open. When the count reaches
 * zero, the next Update prints the reports and clears the flag.
 */
#include "game/core/Dev/TestPracticeSystemTool.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <system_error>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Material.h"
#include "engine/Render/Renderer.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Resources/Resources.h"
#include "engine/Core/Awaitables.h"
#include "engine/Tween/Tween.h"
#include "game/core/Dev/DeveloperBuild.h"

BOLTMERE_REGISTER_COMPONENT(TestPracticeSystemTool, "TestPracticeSystemTool")

namespace {
namespace fs = std::filesystem;

// A steady clock never jumps with the system time, so differences between two readings are
// reliable; a single reading means nothing by itself.
double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

void TestPracticeSystemTool::Awake() {
  if (!KeepInDeveloperBuild(this)) return;
  engine::Application::SetTargetFrameRate(60);
  mFps.Start(engine::Time::GetRealtimeSinceStartup());
  engine::Action<> begin(this, &TestPracticeSystemTool::BeginTest);
  engine::Tween::DelayedCall(2.0f, begin);
}

// The run belongs to the tool found on the host, which may be another component than this one, so
// the flag, the count and the reports used are that tool's.
void TestPracticeSystemTool::BeginTest() {
  engine::GameObject* host = engine::GameObject::Find("PracticeSystemTool");
  if (!host) host = engine::GameObject::Create("PracticeSystemTool");
  auto* tool = host->GetComponent<TestPracticeSystemTool>();
  if (!tool) tool = host->AddComponent<TestPracticeSystemTool>();
  // One run per tool: a tool made here schedules its own start as well.
  if (tool->mIsAnalyzeUpdate) return;
  tool->StartCoroutine(tool->BeginEffectTest());
}

void TestPracticeSystemTool::GetAllFiles() {
  mEffectNames.clear();
  fs::path folder = engine::Resources::GetContentRoot() / mEffectPrefab;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    engine::Log::Warning("TestPracticeSystemTool: no effect folder " + folder.string());
    return;
  }
  std::vector<std::string> files;
  // The error_code forms keep the walk from throwing. If advancing fails the loop ends, and the
  // names found so far are kept.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = it->path().filename().string();
    // Effects are templates; notes and other files in the folder are not measured.
    if (it->path().extension() != ".json") continue;
    // Cuts at the first dot, not the last: "Boom.v2.json" becomes "Boom".
    files.push_back(name.substr(0, name.find('.')));
  }
  std::sort(files.begin(), files.end());  // directory order is not stable across file systems
  mEffectNames = std::move(files);
}

engine::Routine TestPracticeSystemTool::BeginEffectTest() {
  GetAllFiles();
  mReports.clear();
  mReports.reserve(mEffectNames.size());  // reports are filled in place across frames
  mAnalyzeCount = static_cast<int>(mEffectNames.size());
  mIsAnalyzeUpdate = true;
  for (const std::string& name : mEffectNames) {
    co_await engine::EndOfFrame{};
    // A file such as ".a.json" gives an empty name. It gets no report, but the count must still
    // drop or Update would never print.
    if (name.empty()) {
      --mAnalyzeCount;
      continue;
    }
    // At most one report is added per name, so the reserved capacity is never exceeded and this
    // reference stays valid while AnalyzeEffect is suspended.
    EffectReport& report = mReports.emplace_back();
    report.fpsNum = mTopFrame;
    report.effectName = name;
    mTempReport = &report;
    co_await AnalyzeEffect(report);
    mTempReport = nullptr;
    --mAnalyzeCount;
  }
}

engine::Routine TestPracticeSystemTool::AnalyzeEffect(EffectReport& report) {
  // Unused assets are released and a frame passes before the clock starts, so that this work is
  // not counted in the load time.
  engine::Resources::UnloadUnusedAssets();
  co_await engine::NextFrame{};

  double start = NowMs();
  std::string path = "Prefabs/Effect/";
  path += report.effectName;
  auto* effect = engine::Resources::Load<engine::GameObject>(path);
  report.loadTime = static_cast<float>(NowMs() - start);
  // The report stays in the list with its name and load time. The caller still lowers the count,
  // so one failed load does not stall the run.
  if (!effect) {
    engine::Log::Warning("TestPracticeSystemTool: the effect " + path + " did not load");
    co_return;
  }

  report.totalPsCount =
      static_cast<int>(effect->GetComponentsInChildren<engine::ParticleSystem>(true).size());
  std::vector<engine::Material*> materials;
  std::set<engine::Material*> seen;
  // A renderer counts only if it is enabled and brings a material not seen before: three enabled
  // renderers sharing one material add 1, not 3.
  for (engine::Renderer* renderer : effect->GetComponentsInChildren<engine::Renderer>(true)) {
    bool brought = false;
    for (engine::Material* m : renderer->GetSharedMaterials()) {
      if (m && seen.insert(m).second) {
        materials.push_back(m);
        brought = true;
      }
    }
    if (brought && renderer->GetEnabled()) ++report.activeRenderCount;
  }
  report.materialCount = static_cast<int>(materials.size());
  report.GetTextureMemAndCount(materials);

  start = NowMs();
  for (int i = 0; i < INSTANCE_COUNT; ++i) {
    engine::GameObject* fx = engine::Instantiate(effect, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    if (!fx) continue;
    fx->SetActive(true);
    report.mFxList.emplace_back(fx);
  }
  // Average milliseconds per instance, activation included: 50 ms for the ten gives 5.
  report.createTime = static_cast<float>(NowMs() - start) / INSTANCE_COUNT;
  for (auto& fx : report.mFxList) {
    if (!fx) continue;
    for (engine::ParticleSystem* ps : fx->GetComponentsInChildren<engine::ParticleSystem>(true))
      ps->Play(false);
  }

  std::vector<float> frameMs;
  float played = 0.0f;
  // A huge start value lets the first frame replace it; the loop below runs at least once because
  // RUN_SECONDS is positive.
  report.minRenderTime = 1e9f;
  // Counts frame time, so the number of samples depends on the speed: about 300 at 60 frames per
  // second.
  while (played < RUN_SECONDS) {
    co_await engine::EndOfFrame{};
    float dt = engine::Time::GetDeltaTime();
    played += dt;
    report.minRenderTime = std::min(report.minRenderTime, dt);
    if (dt > report.maxRenderTime) {
      report.maxRenderTime = dt;
      report.maxRenderOccurTime = engine::Time::GetTime();
    }
    int fps = mFps.GetCurrentFps();
    // A reading of zero is skipped, as it would otherwise stick as the minimum. fpsNum started at
    // mTopFrame, so the reported rate never exceeds that value.
    if (fps > 0 && fps < report.fpsNum) report.fpsNum = fps;
    frameMs.push_back(dt * 1000.0f);
    // Only the first instance is counted, so the peak is for one copy of the effect: two systems
    // with 30 and 12 live particles give 42.
    if (!report.mFxList.empty() && report.mFxList.front()) {
      int live = 0;
      for (engine::ParticleSystem* ps :
           report.mFxList.front()->GetComponentsInChildren<engine::ParticleSystem>(true))
        live += ps->GetParticleCount();
      report.maxParticleCount = std::max(report.maxParticleCount, live);
    }
  }
  report.minRenderTime *= 100.0f;
  report.maxRenderTime *= 100.0f;
  // Slowest frames come first, so the average below covers the mTopFrame worst ones. The limit is
  // held between 0 and the number of samples, which keeps the sum inside the vector.
  std::sort(frameMs.begin(), frameMs.end(), std::greater<float>());
  std::size_t top = std::min<std::size_t>(static_cast<std::size_t>(std::max(mTopFrame, 0)), frameMs.size());
  float sum = 0.0f;
  for (std::size_t i = 0; i < top; ++i) sum += frameMs[i];
  // Dividing milliseconds by 10 gives the same unit as the two values scaled above: a 0.02 s frame
  // is 2.0 in each.
  report.topFramesAvgRenderTime = top > 0 ? sum / static_cast<float>(top) / 10.0f : 0.0f;
  report.Clear();
}

void TestPracticeSystemTool::Update() {
  mFps.Tick(engine::Time::GetRealtimeSinceStartup());
  // The flag separates a finished run from none at all, since the count is zero in both cases;
  // clearing it makes the reports print once.
  if (!mIsAnalyzeUpdate || mAnalyzeCount > 0) return;
  mIsAnalyzeUpdate = false;
  std::string head = "Start print report = ";
  head += std::to_string(mReports.size());
  engine::Log::Info(head);
  for (const EffectReport& report : mReports) engine::Log::Info(report.ToString());
}
