/*
 * The menu changes the format settings and, for Meteor scatter, runs a series of questions whose
 * answers go into the own status text and the transmit state. The heading, power and sector
 * helpers bring their input into range first, so that their conversions to int stay defined for
 * whatever number is typed.
 */
#include "station/extras/mscatter_formats.h"

#include <algorithm>
#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"

namespace station {
namespace {

constexpr std::string_view kSectorPrompt = "NE=1, SE=2, SW=3 & NW=4.  Select transmit sector (";

double HeadingInRange(double heading_deg) {
  // std::clamp would hand a NaN back unchanged, and converting that to int is undefined.
  if (!std::isfinite(heading_deg)) return 0;
  return std::clamp(heading_deg, 0.0, 360.0);
}

void ToggleSpace(Settings& s) {
  s.space_format = !s.space_format;
  if (s.space_format) {
    s.alt_path_percent = 0;
  } else {
    s.autospace = false;
  }
}

void NormalFormat(FormatsEnv env) {
  Settings& s = env.settings;
  s.space_format = false;
  s.meteor_scatter = false;
  s.autospace = false;
  s.direct_filter = false;
  env.own_status.PutField(kStatusColumn, 7, "default");
}

}  // namespace

char HeadingCharacter(double heading_deg) {
  int code = 48 + static_cast<int>(std::lround(HeadingInRange(heading_deg) / 10));
  // Steps over the seven characters between "9" and "A": heading 100 gives 48 + 10 = 58, and 58 +
  // 7 = 65 is "A".
  if (code > '9') code += 7;
  return static_cast<char>(code);
}

char PowerCharacter(double power_w) {
  const double root = power_w > 0 ? std::floor(std::sqrt(power_w / 100)) : 0;
  // 900 W gives the root of 9, so "3"; anything below 400 W gives "1".
  return static_cast<char>('0' + static_cast<int>(std::clamp(root, 1.0, 9.0)));
}

int SectorOfHeading(double heading_deg) {
  const double h = HeadingInRange(heading_deg);
  // Heading 360 floors to 4, which fmod wraps to 0, so it falls in sector 1 just as heading 0
  // does.
  return static_cast<int>(std::fmod(std::floor(h / 90), 4)) + 1;
}

void MeteorScatterQuestions(Screen& screen, FormatsEnv env) {
  double heading = 0;
  double power = 0;
  screen.AskNumber("Enter beam heading", heading);
  screen.AskNumber("Enter transmitter power", power);
  const std::string text(common::TrimRight(screen.AskTextAsTyped("Enter any BText if any")));
  // The field must stay the last three characters of the status text.
  std::string status(common::Left(text, kStatusWidth - 3));
  status += '^';
  status += HeadingCharacter(heading);
  status += PowerCharacter(power);
  env.own_status.PutField(kStatusColumn, kStatusWidth, status);

  TransmitState& tx = env.transmit;
  screen.AskNumber(
      "Enter XMT duty cycle in percent (" + common::FormatNumber(tx.mscatter_duty_percent) + ")",
      tx.mscatter_duty_percent);
  double sector = SectorOfHeading(heading);
  screen.AskNumber(std::string(kSectorPrompt) + common::FormatNumber(sector) + ")", sector);
  // Only sectors 1 to 4 have a slot; another answer keeps the proposal.
  tx.mscatter_sector = sector >= 1 && sector <= 4 ? std::floor(sector) : SectorOfHeading(heading);
}

void RunFormatsMenu(Screen& screen, FormatsEnv env, TncLink& link) {
  const std::string answer = screen.AskKey(kFormatsMenuText);
  if (answer == "S") {
    ToggleSpace(env.settings);
  } else if (answer == "N") {
    NormalFormat(env);
  } else if (answer == "M") {
    env.settings.meteor_scatter = true;
    env.settings.direct_filter = true;
    MeteorScatterQuestions(screen, env);
    // Comes last, when the settings, status text and transmit state already hold the new values.
    link.InitialiseTnc();
  }
  screen.BlankRow(screen.Rows());
  screen.DrawStatusLine();
}

}  // namespace station
