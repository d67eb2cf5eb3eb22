// The one comparison of a snapshot with its golden image, and the one switch that rewrites
// goldens: run a test with KOVA_UPDATE_GOLDEN=1 after a deliberate change, then look at the
// new files before committing them.
#pragma once

#include <filesystem>

#include <gtest/gtest.h>

namespace whole {

// True when KOVA_UPDATE_GOLDEN is set (to anything but the empty text).
bool UpdatingGoldens();

// When goldens are being rewritten, copies `made` over `golden`; otherwise does nothing.
void KeepAsGolden(const std::filesystem::path& made, const std::filesystem::path& golden);

// The snapshot PNG against the golden PNG: the same size and every pixel the same colour.
// Rewrites the golden first when goldens are being rewritten.
::testing::AssertionResult MatchesGolden(const std::filesystem::path& shot,
                                         const std::filesystem::path& golden);

}  // namespace whole
