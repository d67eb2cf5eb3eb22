/*
 * Plays a queue of script steps as key presses. ReadKey works from the front: mouse and snapshot
 * steps run their hook and the loop goes on within the same call, a key step ends the call, and a
 * wait step holds back everything behind it until the clock reaches its end.
 */
#include "platform/keyboard/headless/scripted_keyboard.h"

namespace platform {

ScriptedKeyboard::ScriptedKeyboard(Clock& clock, std::vector<ScriptStep> steps, Hooks hooks,
                                   bool end_when_done)
    : clock_(clock),
      steps_(steps.begin(), steps.end()),
      hooks_(std::move(hooks)),
      end_when_done_(end_when_done) {}

std::string ScriptedKeyboard::ReadKey() {
  if (hooks_.each_read) hooks_.each_read();
  while (!steps_.empty()) {
    ScriptStep& step = steps_.front();
    switch (step.kind) {
      case ScriptStep::Kind::kKey: {
        std::string key = std::move(step.key);
        steps_.pop_front();
        ++delivered_;
        return key;
      }
      case ScriptStep::Kind::kMouse:
        if (hooks_.mouse) hooks_.mouse(step.x, step.y, step.buttons);
        steps_.pop_front();
        break;
      case ScriptStep::Kind::kSnapshot:
        if (hooks_.snapshot) hooks_.snapshot(step.key);
        steps_.pop_front();
        break;
      case ScriptStep::Kind::kWait: {
        const double now = CivilSeconds(clock_.Now());
        // The wait starts when ReadKey first reaches it, not when it was queued: reached at 100.0
        // with 2.5 seconds, it holds until 102.5.
        if (!waiting_) {
          waiting_ = true;
          wait_until_ = now + step.seconds;
        }
        if (now < wait_until_) return "";
        waiting_ = false;
        steps_.pop_front();
        break;
      }
    }
  }
  if (end_when_done_) throw EndOfScript{};
  return "";
}

double ScriptedKeyboard::SecondsToNextKey() {
  if (steps_.empty()) return end_when_done_ ? 0 : kNeverDue;
  // A wait not yet begun reports 0, because only a ReadKey call starts its timer.
  if (steps_.front().kind != ScriptStep::Kind::kWait || !waiting_) return 0;
  return wait_until_ - CivilSeconds(clock_.Now());
}

void ScriptedKeyboard::Push(const std::string& key) {
  ScriptStep step;
  // The step's default kind is already kKey, so the key alone completes it.
  step.key = key;
  steps_.push_back(step);
}

void ScriptedKeyboard::PushText(const std::string& text) {
  for (const char c : text) Push(std::string(1, c));
}

void ScriptedKeyboard::PushStep(const ScriptStep& step) {
  steps_.push_back(step);
}

}  // namespace platform
