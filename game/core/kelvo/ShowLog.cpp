/*
 * Collects log messages through a listener, draws them in OnGUI and writes queued error lines to a
 * file in Update. OnLog sorts each message into a list by level and also queues errors for the
 * file. The lists and the queue are shared with other threads, so they are touched only under
 * lock_, and readers work on copies. Start must have set outpath before Update writes anything.
 */
#include "game/core/kelvo/ShowLog.h"

#include <filesystem>
#include <fstream>

#include "engine/Core/GameObject.h"
#include "engine/App/Application.h"
#include "engine/Platform/GUILayout.h"
#include "engine/Platform/Settings.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(kelvo::ShowLog, "kelvo::ShowLog")

namespace kelvo {

void LogData::Show() const {
  engine::GUILayout::Label(output);
  engine::GUILayout::Label(stack);
}

bool ShowLog::Enabled() { return engine::Settings::GetBool(SETTING, false); }

void ShowLog::OnEnable() {
  // listening_ records that the listener was really added. OnDisable goes by it and not by the
  // setting, so the listener is removed even if the setting was switched off in between.
  if (!Enabled() || listening_) return;
  engine::Log::AddListener(engine::Log::Listener(this, &ShowLog::OnLog));
  listening_ = true;
}

void ShowLog::OnDisable() {
  if (!listening_) return;
  engine::Log::RemoveListener(engine::Log::Listener(this, &ShowLog::OnLog));
  listening_ = false;
}

void ShowLog::Start() {
  if (!Enabled()) return;
  outpath = (std::filesystem::path(engine::Application::GetPersistentDataPath()) / "outLog.txt").string();
  std::error_code ec;
  // With the error code argument a file that cannot be removed does not throw.
  std::filesystem::remove(outpath, ec);
  engine::Object::DontDestroyOnLoad(GetGameObject());
}

void ShowLog::OnLog(const std::string& message, const std::string& stack, engine::LogType type) {
  std::lock_guard<std::mutex> guard(lock_);
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Exception:
      errorDatas.push_back(LogData::Init(message, stack));
      // Each error queues two entries, the message and then its stack. Warnings and infos are kept
      // for the screen only.
      mWriteTxt.push_back(message);
      mWriteTxt.push_back(stack);
      break;
    case engine::LogType::Warning:
      warningDatas.push_back(LogData::Init(message, stack));
      break;
    case engine::LogType::Info:
      logDatas.push_back(LogData::Init(message, stack));
      break;
    // Asserts are neither shown nor written.
    case engine::LogType::Assert:
      break;
  }
}

void ShowLog::Update() {
  // outpath stays empty until Start has run with the setting on, so this also covers the disabled
  // console.
  if (outpath.empty()) return;
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (errorDatas.empty()) return;
    // Copied so that the file is written without holding lock_. Other threads can go on logging,
    // and the warning below can come back through OnLog, which takes the same non-recursive mutex.
    lines = mWriteTxt;
  }
  std::size_t written = 0;
  for (const std::string& line : lines) {
    std::ofstream out(outpath, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
    if (!out) {
      // The line stays queued and is tried again next frame. A warning, not an error: an
      // error would queue another line to write.
      if (!warnedWrite_)
        engine::Log::Warning("ShowLog: could not append to " + outpath + "; lines kept in memory");
      warnedWrite_ = true;
      break;
    }
    ++written;
  }
  std::lock_guard<std::mutex> guard(lock_);
  // OnLog only appends, so the lines just written are still the first ones in the queue. If the
  // third of four lines fails, written is 2: two are erased, and the third and fourth stay in
  // order.
  mWriteTxt.erase(mWriteTxt.begin(), mWriteTxt.begin() + static_cast<std::ptrdiff_t>(written));
}

void ShowLog::Clear() {
  std::lock_guard<std::mutex> guard(lock_);
  logDatas.clear();
  errorDatas.clear();
  warningDatas.clear();
}

void ShowLog::OnGUI() {
  if (!Enabled()) return;
  using engine::GUILayout;
  const auto flag = [](const char* text, bool on) { return std::string(text) + (on ? "True" : "False"); };
  GUILayout::BeginHorizontal();
  if (GUILayout::Button(">>Debug设置")) open = !open;
  if (open) {
    if (GUILayout::Button("清理")) Clear();
    if (GUILayout::Button(flag("显示log日志:", showLog))) {
      showLog = !showLog;
      open = false;
    }
    if (GUILayout::Button(flag("显示error日志:", showError))) {
      showError = !showError;
      open = false;
    }
    if (GUILayout::Button(flag("显示warning日志:", showWarning))) {
      showWarning = !showWarning;
      open = false;
    }
  }
  GUILayout::EndHorizontal();
  const auto list = [](glm::vec2& scroll, const std::vector<LogData>& items) {
    scroll = GUILayout::BeginScrollView(scroll);
    for (const LogData& d : items) d.Show();
    GUILayout::EndScrollView();
  };
  // Infos() and its siblings return copies, so a message logged while the list is drawn neither
  // waits for the drawing nor changes the vector being walked.
  if (showLog) list(uiLog, Infos());
  if (showError) list(uiError, Errors());
  if (showWarning) list(uiWarning, Warnings());
}

std::vector<LogData> ShowLog::Errors() const {
  std::lock_guard<std::mutex> g(lock_);
  return errorDatas;
}
std::vector<LogData> ShowLog::Warnings() const {
  std::lock_guard<std::mutex> g(lock_);
  return warningDatas;
}
std::vector<LogData> ShowLog::Infos() const {
  std::lock_guard<std::mutex> g(lock_);
  return logDatas;
}
std::vector<std::string> ShowLog::Pending() const {
  std::lock_guard<std::mutex> g(lock_);
  return mWriteTxt;
}

}  // namespace kelvo
