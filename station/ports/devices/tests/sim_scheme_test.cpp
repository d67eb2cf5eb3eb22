/*
 * Checks which host files a sim: device may open, depending on where its name came from. Each test
 * builds real directories under the temp directory, registers the scheme on a headless platform,
 * then sets COM1 and opens it through the platform's serial interface. A name from the station's
 * own file is held to the station directory, while one given by the user is not.
 */
#include "station/ports/devices/sim_scheme.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/headless_platform.h"

namespace tncsim {
namespace {

namespace fs = std::filesystem;

// A station directory with a play file inside and a play file and a victim beside it.
class SimSchemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep the directories of tests running at the same time apart.
    const std::string tag = std::to_string(getpid()) + "_" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    station_ = fs::temp_directory_path() / ("kova_sim_station_" + tag);
    outside_ = fs::temp_directory_path() / ("kova_sim_outside_" + tag);
    fs::create_directories(station_ / "SYSTEM");
    fs::create_directories(outside_);
    std::ofstream(station_ / "SYSTEM" / "DEMO.LOG") << "W3ABC>KOVA:>inside\n";
    std::ofstream(outside_ / "play.log") << "W3ABC>KOVA:>outside\n";
    std::ofstream(outside_ / "victim") << "keep";
    platform::HeadlessConfig config;
    config.dir = station_;
    config.real_fonts = false;
    p_ = platform::MakeHeadlessPlatform(config);
    RegisterSimScheme(*p_);
  }
  void TearDown() override {
    fs::remove_all(station_);
    fs::remove_all(outside_);
  }
  // Points COM1 at a new device each time, so one platform serves all the cases; the error is
  // cleared so that text from an earlier case cannot be taken for this one's.
  bool Opens(const std::string& device, platform::NameOrigin origin, std::string& error) {
    p_->devices->SetDevice("COM1", "sim:" + device, origin);
    error.clear();
    return p_->serial->Open("COM1:", platform::SerialSettings{}, error) != nullptr;
  }

  fs::path station_, outside_;
  std::unique_ptr<platform::HeadlessPlatform> p_;
};

TEST_F(SimSchemeTest, ADeviceFromThePlatformFileKeepsItsFilesInsideTheStation) {
  const std::string play = (outside_ / "play.log").string();
  const std::string victim = (outside_ / "victim").string();
  struct Case {
    std::string device;
    platform::NameOrigin origin;
    bool opens;
  };
  // The relative backslash name resolves below the station directory. The refused ones are an
  // absolute play file, an absolute record file, and a record name inside the station that is
  // already a directory.
  const Case cases[] = {
      {"SYSTEM\\DEMO.LOG,record=LOGS.TXT", platform::NameOrigin::kStationFile, true},
      {play, platform::NameOrigin::kStationFile, false},
      {"SYSTEM\\DEMO.LOG,record=" + victim, platform::NameOrigin::kStationFile, false},
      {"SYSTEM\\DEMO.LOG,record=SYSTEM", platform::NameOrigin::kStationFile, false},
      // The command line is the user's own: absolute host paths are taken as given.
      {play, platform::NameOrigin::kUser, true},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Opens(c.device, c.origin, error), c.opens) << c.device << " " << error;
    EXPECT_EQ(error.empty(), c.opens) << c.device;
  }
  // A refusal alone is not enough: opening the record file for writing before checking its place
  // would already have emptied it.
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
}

}  // namespace
}  // namespace tncsim
