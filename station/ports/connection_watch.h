// Between the received-line intake and the decoder: the TNC link sees every line the TNC sends
// while it is in converse mode, so a "*** DISCONNECTED" that arrives after the TNC terminal was
// left ends the time the TNC may still hold a connection.
#pragma once

#include <string>
#include <string_view>

#include "station/core/links/station_links.h"
#include "station/ports/tnc_link.h"

namespace station {

class ConnectionWatch final : public ReceivedLineDecoder {
 public:
  // Both must outlive the watch.
  ConnectionWatch(TncLink& link, ReceivedLineDecoder& decoder) : link_(link), decoder_(decoder) {}

  void StoreViewLine(std::string_view line) override {
    link_.NoteTncLine(line);
    decoder_.StoreViewLine(line);
  }
  void Decode(const std::string& line, DecodeResult& result) override {
    decoder_.Decode(line, result);
  }

 private:
  TncLink& link_;
  ReceivedLineDecoder& decoder_;
};

}  // namespace station
