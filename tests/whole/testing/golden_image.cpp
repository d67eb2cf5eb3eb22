/*
 * Compares two PNG files pixel by pixel and returns a gtest assertion result whose failure text
 * says what differed. When goldens are being rewritten, the golden is replaced before either image
 * is loaded.
 */
#include "tests/whole/testing/golden_image.h"

#include <cstddef>
#include <string>

#include "platform/display/png_image.h"
#include "tests/whole/testing/whole_run.h"

namespace whole {

bool UpdatingGoldens() {
  return !Env("KOVA_UPDATE_GOLDEN").empty();
}

void KeepAsGolden(const fs::path& made, const fs::path& golden) {
  if (UpdatingGoldens()) fs::copy_file(made, golden, fs::copy_options::overwrite_existing);
}

::testing::AssertionResult MatchesGolden(const fs::path& shot, const fs::path& golden) {
  // Has to precede the reads: when rewriting, a golden that does not exist yet is created here and
  // then compared with its own source. A missing snapshot then makes copy_file throw.
  KeepAsGolden(shot, golden);
  std::string error;
  const auto got = platform::ReadPng(shot.string(), error);
  if (!got) return ::testing::AssertionFailure() << "the snapshot: " << error;
  const auto want = platform::ReadPng(golden.string(), error);
  if (!want) return ::testing::AssertionFailure() << "the golden: " << error;
  if (got->width != want->width || got->height != want->height) {
    return ::testing::AssertionFailure()
           << "the snapshot " << shot << " is " << got->width << "x" << got->height << ", "
           << golden << " is " << want->width << "x" << want->height;
  }
  int differing = 0;
  // The size check above lets one index serve both images.
  for (std::size_t i = 0; i < got->pixels.size(); ++i)
    differing += got->pixels[i] != want->pixels[i];
  if (differing != 0) {
    return ::testing::AssertionFailure()
           << differing << " pixels of the snapshot " << shot << " differ from " << golden;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace whole
