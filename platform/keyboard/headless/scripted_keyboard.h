// Keys from a script (or pushed by a test). Each key comes on its own ReadKey call; "wait"
// steps return "" until the program's clock has moved on that far; when the steps run out
// ReadKey throws EndOfScript (or, with end_when_done false, returns "").
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/keyboard/key_script.h"
#include "platform/keyboard/keyboard.h"

namespace platform {

class ScriptedKeyboard : public Keyboard {
 public:
  struct Hooks {
    std::function<void(int x, int y, int buttons)> mouse;
    std::function<void(const std::string& file)> snapshot;
    std::function<void()> each_read;  // called on every ReadKey (e.g. to keep a window alive)
  };

  ScriptedKeyboard(Clock& clock, std::vector<ScriptStep> steps, Hooks hooks = {},
                   bool end_when_done = true);

  std::string ReadKey() override;
  // 0 while a key, a mouse step or a snapshot is next (or the end of the script, which ends
  // the program); during a "wait" step the time left of it.
  double SecondsToNextKey() override;

  // Tests: more keys at the end of the script.
  void Push(const std::string& key);
  void PushText(const std::string& text);
  void PushStep(const ScriptStep& step);
  void SetEndWhenDone(bool on) { end_when_done_ = on; }
  bool Done() const { return steps_.empty(); }
  std::size_t KeysDelivered() const { return delivered_; }

 private:
  Clock& clock_;
  std::deque<ScriptStep> steps_;
  Hooks hooks_;
  bool end_when_done_;
  bool waiting_ = false;
  double wait_until_ = 0;  // CivilSeconds
  std::size_t delivered_ = 0;
};

}  // namespace platform
