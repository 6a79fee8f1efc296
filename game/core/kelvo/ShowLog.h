#pragma once
// The developer console: keeps the log by level, draws it on screen and appends every error
// with its stack trace to "outLog.txt" in the persistent data folder (emptied at start). It
// works only when the setting "developer.console" is on (off by default). Kept across scene
// loads once its scene has made it.
#include <glm/vec2.hpp>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Log.h"

namespace kelvo {

struct LogData {
  std::string output;
  std::string stack;
  static LogData Init(const std::string& o, const std::string& s) { return LogData{o, s}; }
  void Show() const;
};

class ShowLog : public engine::Component {
 public:
  static constexpr const char* SETTING = "developer.console";

  template <class V>
  void Visit(V& v) {
    v("open", open);
    v("showLog", showLog);
    v("showError", showError);
    v("showWarning", showWarning);
  }

  static bool Enabled();

  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnEnable() override;
  void OnDisable() override;

  std::vector<LogData> Errors() const;
  std::vector<LogData> Warnings() const;
  std::vector<LogData> Infos() const;
  // Lines not yet in the file.
  std::vector<std::string> Pending() const;
  const std::string& OutPath() const { return outpath; }

  bool open = true;
  bool showLog = true;
  bool showError = true;
  bool showWarning = false;

 private:
  void OnLog(const std::string& message, const std::string& stack, engine::LogType type);
  void Clear();

  mutable std::mutex lock_;  // the log may arrive from the worker thread
  std::vector<LogData> logDatas, errorDatas, warningDatas;
  std::vector<std::string> mWriteTxt;
  glm::vec2 uiLog{0.0f}, uiError{0.0f}, uiWarning{0.0f};
  std::string outpath;
  bool listening_ = false;
  bool warnedWrite_ = false;
};

}  // namespace kelvo
