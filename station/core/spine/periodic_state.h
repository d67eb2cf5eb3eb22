// The state of the periodic pass that no other part owns: net control, the alarm centring, the
// fading mark and the band factor. Ctrl-N and the FILTERS menu change it too.
#pragma once

namespace station {

struct PeriodicState {
  // NETCON: 0 = off; otherwise the P-List index where the next search starts.
  double netcon_index = 0;
  double netcon_period_s = 0;
  double netcon_mark_s = 0;
  // The map was centred on the alarm station already.
  bool alarm_centred = false;
  // Taken when fading is switched off; fading comes back on 9999 s later.
  double fading_off_mark_s = 0;
  bool fading_was_on = true;  // fading at the last pass
  // 2 while HF is on, otherwise 1: multiplies the waits before object reports.
  double band_factor = 1;
  // The last time the new-bulletin or net-minimized notice was shown after a key.
  double last_key_notice_s = -1000;
};

}  // namespace station
