/*
 * Builds a complete in-memory platform and wires its parts in dependency order: the framebuffer
 * and fonts come before the text grid, and the clock before the keyboard, sound and serial ports
 * constructed from it. Each device the accessors expose is made under its concrete type,
 * remembered by a raw pointer, then moved into the base's owning pointer. The accessors therefore
 * stay valid only while the platform keeps that same device.
 */
#include "platform/app/headless_platform.h"

#include "platform/display/console_fonts.h"
#include "platform/random/seeded_random.h"

namespace platform {

std::unique_ptr<HeadlessPlatform> MakeHeadlessPlatform(const HeadlessConfig& config) {
  auto p = std::make_unique<HeadlessPlatform>();
  p->headless = true;
  // A height other than 200 becomes 350, so 480 also gives 350.
  p->framebuffer.Resize(config.height == 200 ? 200 : 350);
  p->font14 = std::make_unique<Font>();
  p->font8 = std::make_unique<Font>();
  std::string error;
  // A failed load is not an error here: the message is dropped and both fonts are replaced, even
  // if one was read.
  p->real_fonts_ = config.real_fonts && LoadScreenFonts({}, *p->font14, *p->font8, error);
  if (!p->real_fonts_) {
    *p->font14 = PlaceholderFont(14);
    *p->font8 = PlaceholderFont(8);
  }
  p->graphics = std::make_unique<Graphics>(p->framebuffer);
  p->text = std::make_unique<TextGrid>(*p->graphics, *p->font14, *p->font8);

  auto clock = config.start ? std::make_unique<VirtualClock>(*config.start)
                            : std::make_unique<VirtualClock>();
  p->clock_ = clock.get();
  p->clock = std::move(clock);

  auto display = std::make_unique<MemoryDisplay>();
  p->display_ = display.get();
  p->display = std::move(display);

  auto mouse = std::make_unique<HeadlessMouse>();
  p->mouse_ = mouse.get();
  p->mouse = std::move(mouse);

  // The hooks may keep this pointer because returning the unique_ptr moves ownership, not the
  // object.
  HeadlessPlatform* raw = p.get();
  ScriptedKeyboard::Hooks hooks;
  hooks.mouse = [raw](int x, int y, int buttons) { raw->Pointer().SetState(x, y, buttons); };
  hooks.snapshot = [raw](const std::string& file) {
    std::string ignored;
    raw->Snapshot(file, ignored);
  };
  auto keys = std::make_unique<ScriptedKeyboard>(*p->clock, config.keys, std::move(hooks),
                                                 config.end_when_keys_done);
  p->keys_ = keys.get();
  p->keyboard = std::move(keys);

  auto sound = std::make_unique<RecordingSound>(*p->clock);
  p->sound_ = sound.get();
  p->sound = std::move(sound);

  p->random = std::make_unique<SeededRandom>(config.random_seed);
  p->files = std::make_unique<StationDir>(config.dir);

  auto devices = std::make_unique<DeviceSerialPorts>(*p->clock);
  for (int i = 1; i <= 4; ++i) {
    const std::string com = "COM" + std::to_string(i);
    devices->SetDevice(com, "fake:" + com);
  }
  // COM1 maps to "fake:COM1", so the factory opens "COM1", the name Line("COM1") uses.
  devices->AddScheme("fake", [raw](const std::string&, const std::string& device, NameOrigin,
                                   const SerialSettings& settings, Clock&, std::string& err) {
    return raw->fake_ports_.Open(device, settings, err);
  });
  p->devices = devices.get();
  p->serial = std::move(devices);
  return p;
}

}  // namespace platform
