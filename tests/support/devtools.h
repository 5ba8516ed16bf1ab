// Driving headless Chromium through its DevTools protocol over a pipe (--remote-debugging-pipe:
// commands on the browser's descriptor 3, answers and events on 4, each a JSON text ended by a
// NUL byte), so a test can load a page, type into it with real key events and read what the
// page's scripts made of it. Needs Qt Core (QJsonDocument) and a Unix system.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cctype>
#include <chrono>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/browser.h"

class cDevTools {
 public:
  cDevTools() = default;
  cDevTools(const cDevTools&) = delete;
  cDevTools& operator=(const cDevTools&) = delete;
  ~cDevTools() { Stop(); }

  // Starts the browser with a fresh profile in `profileDir` and opens one page. False (and
  // `error()` says why) when Chromium is missing or does not answer.
  bool Start(const std::filesystem::path& profileDir) {
    const std::string chromium = ChromiumProgram();
    if (chromium.empty()) return Fail("chromium is not installed");
    int commands[2], answers[2];
    if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(answers, O_CLOEXEC) != 0)
      return Fail("cannot make the pipes");
    std::vector<std::string> words{chromium,
                                   "--headless",
                                   "--remote-debugging-pipe",
                                   "--disable-gpu",
                                   "--no-first-run",
                                   "--no-default-browser-check",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--disable-extensions",
                                   "--user-data-dir=" + profileDir.string()};
    // Its sandbox refuses to start as root.
    if (::geteuid() == 0) words.push_back("--no-sandbox");
    words.push_back("about:blank");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) return Fail("cannot start chromium");
    if (pid_ == 0) {
      // The pipe ends may themselves be 3 or 4: moved out of the way first.
      const int in = ::fcntl(commands[0], F_DUPFD, 10), out = ::fcntl(answers[1], F_DUPFD, 10);
      ::dup2(in, 3);
      ::dup2(out, 4);
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(commands[0]);
    ::close(answers[1]);
    to_ = commands[1];
    from_ = answers[0];
    ::signal(SIGPIPE, SIG_IGN);
    const QJsonObject target = Call("Target.createTarget", {{"url", "about:blank"}}, false);
    if (target.isEmpty()) return Fail("chromium does not answer: " + error_);
    const QJsonObject attached =
        Call("Target.attachToTarget", {{"targetId", target["targetId"]}, {"flatten", true}}, false);
    session_ = attached["sessionId"].toString();
    if (session_.isEmpty()) return Fail("cannot attach to the page: " + error_);
    if (Call("Page.enable").isEmpty()) return Fail("cannot follow the page: " + error_);
    return true;
  }

  // Sends a command (to the page, or to the browser) and returns its result; an empty object
  // (and `error()`) on failure or after `timeout` seconds.
  QJsonObject Call(const std::string& method, const QJsonObject& params = {}, bool toPage = true,
                   double timeout = 60) {
    error_.clear();
    if (to_ < 0) {
      error_ = "no browser";
      return {};
    }
    const int id = ++lastId_;
    QJsonObject message{{"id", id}, {"method", QString::fromStdString(method)}};
    if (!params.isEmpty()) message["params"] = params;
    if (toPage) message["sessionId"] = session_;
    QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact);
    bytes.append('\0');
    for (qsizetype at = 0; at < bytes.size();) {
      const ssize_t n =
          ::write(to_, bytes.constData() + at, static_cast<size_t>(bytes.size() - at));
      if (n <= 0) {
        error_ = "the browser's pipe is closed";
        return {};
      }
      at += n;
    }
    const auto deadline = Deadline(timeout);
    for (;;) {
      QJsonObject answer;
      if (!Receive(deadline, &answer)) return {};
      if (answer["id"].toInt() != id) {
        if (answer.contains("method")) events_.push_back(answer);
        continue;
      }
      if (answer.contains("error")) {
        error_ =
            QJsonDocument(answer["error"].toObject()).toJson(QJsonDocument::Compact).toStdString();
        return {};
      }
      QJsonObject result = answer["result"].toObject();
      if (result.isEmpty()) result["ok"] = true;  // a command without a result succeeded
      return result;
    }
  }

  // Waits for the page's event `method` (one that came already counts); false after `timeout`.
  bool WaitFor(const std::string& method, double timeout = 60) {
    const QString name = QString::fromStdString(method);
    const auto deadline = Deadline(timeout);
    for (;;) {
      for (auto it = events_.begin(); it != events_.end(); ++it)
        if ((*it)["method"].toString() == name) {
          events_.erase(it);
          return true;
        }
      QJsonObject event;
      if (!Receive(deadline, &event)) return false;
      if (event.contains("method")) events_.push_back(event);
    }
  }

  // Loads `url` in the page and waits for its load event. False (and `error()`) when it fails.
  bool Navigate(const std::string& url) {
    events_.clear();
    const QJsonObject result = Call("Page.navigate", {{"url", QString::fromStdString(url)}});
    if (result.isEmpty()) return false;
    if (result.contains("errorText")) {
      error_ = result["errorText"].toString().toStdString();
      return false;
    }
    return WaitFor("Page.loadEventFired");
  }

  // The value of a script expression in the page (promises awaited); Undefined on failure.
  QJsonValue Evaluate(const std::string& expression) {
    const QJsonObject r =
        Call("Runtime.evaluate", {{"expression", QString::fromStdString(expression)},
                                  {"returnByValue", true},
                                  {"awaitPromise", true}});
    if (r.contains("exceptionDetails")) {
      error_ = QJsonDocument(r["exceptionDetails"].toObject()).toJson().toStdString();
      return QJsonValue(QJsonValue::Undefined);
    }
    return r["result"].toObject()["value"];
  }

  // Types `text` into the focused element key by key, as a keyboard does: a key down (which
  // carries the character), a key up. Letters, digits, space, "_", "-" and "." only.
  bool Type(const std::string& text) {
    for (char c : text) {
      const std::string key(1, c);
      int code = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
      QString name = QStringLiteral("Key") + QChar(code);
      if (std::isdigit(static_cast<unsigned char>(c))) name = QStringLiteral("Digit") + QChar(c);
      if (c == ' ') name = "Space";
      if (c == '_' || c == '-') {
        name = "Minus";
        code = 189;
      }
      if (c == '.') {
        name = "Period";
        code = 190;
      }
      const QJsonObject down{
          {"type", "keyDown"},
          {"key", QString::fromStdString(key)},
          {"code", name},
          {"text", QString::fromStdString(key)},
          {"windowsVirtualKeyCode", code},
          {"modifiers", c == '_' || std::isupper(static_cast<unsigned char>(c)) ? 8 : 0}};
      QJsonObject up = down;
      up["type"] = "keyUp";
      up.remove("text");
      if (Call("Input.dispatchKeyEvent", down).isEmpty() ||
          Call("Input.dispatchKeyEvent", up).isEmpty())
        return false;
    }
    return true;
  }

  // Presses a key that types nothing ("Backspace", "Escape", ...) with its virtual key code.
  bool PressKey(const std::string& key, int virtualKey) {
    QJsonObject down{{"type", "rawKeyDown"},
                     {"key", QString::fromStdString(key)},
                     {"code", QString::fromStdString(key)},
                     {"windowsVirtualKeyCode", virtualKey}};
    QJsonObject up = down;
    up["type"] = "keyUp";
    return !Call("Input.dispatchKeyEvent", down).isEmpty() &&
           !Call("Input.dispatchKeyEvent", up).isEmpty();
  }

  // A click of the left button at (x, y) of the page's viewport, pressed and released.
  bool Click(double x, double y) {
    for (const char* type : {"mousePressed", "mouseReleased"})
      if (Call("Input.dispatchMouseEvent", {{"type", type},
                                            {"x", x},
                                            {"y", y},
                                            {"button", "left"},
                                            {"buttons", 1},
                                            {"clickCount", 1}})
              .isEmpty())
        return false;
    return true;
  }

  const std::string& error() const { return error_; }

  void Stop() {
    if (to_ >= 0) {
      Call("Browser.close", {}, false, 5);
      ::close(to_);
      to_ = -1;
    }
    if (from_ >= 0) {
      ::close(from_);
      from_ = -1;
    }
    if (pid_ > 0) {
      // Given a moment to close by itself, then ended.
      for (int i = 0; i < 50 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i) ::usleep(20000);
      if (::waitpid(pid_, nullptr, WNOHANG) == 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
      }
      pid_ = 0;
    }
  }

 private:
  using cClock = std::chrono::steady_clock;
  static cClock::time_point Deadline(double seconds) {
    return cClock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  }

  bool Fail(const std::string& why) {
    error_ = why;
    Stop();
    return false;
  }

  // The next message from the browser; false on timeout or a closed pipe.
  bool Receive(cClock::time_point deadline, QJsonObject* message) {
    for (;;) {
      const qsizetype end = buffer_.indexOf('\0');
      if (end >= 0) {
        QJsonParseError parsed;
        *message = QJsonDocument::fromJson(buffer_.left(end), &parsed).object();
        buffer_.remove(0, end + 1);
        if (parsed.error != QJsonParseError::NoError) continue;
        return true;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - cClock::now());
      if (left.count() <= 0) {
        error_ = "the browser did not answer in time";
        return false;
      }
      pollfd p{from_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[65536];
      const ssize_t n = ::read(from_, chunk, sizeof chunk);
      if (n <= 0) {
        error_ = "the browser closed its pipe";
        return false;
      }
      buffer_.append(chunk, n);
    }
  }

  pid_t pid_ = 0;
  int to_ = -1, from_ = -1;
  int lastId_ = 0;
  QString session_;
  QByteArray buffer_;
  std::deque<QJsonObject> events_;
  std::string error_;
};
