// A transmit environment on fakes: the whole station state, a fake screen, link and clock.
#pragma once

#include "station/messages/tests/fakes.h"
#include "station/state/station_views.h"
#include "station/transmit/message_services.h"
#include "station/transmit/transmit_env.h"

namespace station::testing {

// Gives the same number until a test changes it, so a random choice can be steered. Reseeding has
// no effect.
class FakeRandom : public platform::Random {
 public:
  double value = 0.5;
  double Uniform() override { return value; }
  void Reseed(double) override {}
};

// Members are built in the order they are declared, so env has to come after the parts it refers
// to. Do not copy a rig: the env of the copy would still refer to the members of the first one.
struct TransmitRig {
  StationState st;
  FakeScreen screen;
  FakeClock clock;
  FakeLink link{clock};
  FakeRandom random;
  StationMessageServices message_services{st.tables};
  NoTransmitServices services;
  TransmitEnv env{TransmitPartsOf(st), screen, link, clock, random, message_services, services};

  TransmitRig() {
    // The env and the message services need each other, so this link can be made only once both
    // exist.
    message_services.Bind(&env);
    st.tables.plist[0].Assign("N0CALL    221000 @221000/3850.00N/07700.00W-000/000Home QTH");
    st.tables.latest[0].Assign("N0CALL    221000 @221000/KOVA 7.7e on line.");
    // With both paths equal, no path change is sent until a test makes them differ.
    st.settings.last_path_sent = st.settings.unproto_path;
    st.transmit.stamps = {"221000", "221000 ", "221000/"};
  }

  // SendPacketLine calls (kind > 0) with their times.
  std::vector<SentLine> Packets() const {
    std::vector<SentLine> out;
    for (const SentLine& s : link.sent)
      if (s.kind > 0) out.push_back(s);
    return out;
  }
};

}  // namespace station::testing
