#include "station/app/wiring.h"

#include "station/decode/seams.h"

namespace station::app {

void WireSubsystems(WiringContext& context) {
  context.seams = &context.Make<DecoderSeams>();
  WireMaps(context);
  WireSymbols(context);
  WirePorts(context);
  WireDecode(context);
  WireTransmit(context);
}

}  // namespace station::app
