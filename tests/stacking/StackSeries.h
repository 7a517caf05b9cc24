// Small focus series for the stacking command tests: written into a scratch folder and listed in
// a session, all marked.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/Session.h"
#include "imaging/Picture.h"

namespace qxtest {

// A synthetic series: n layers of w x h with a fine pattern that is sharp in a band moving from
// left to right and box-blurred elsewhere (deterministic, no randomness).
std::vector<qx::Picture> syntheticSeries(int n, int w, int h);

// Writes the pictures as layer_01.bmp ... into `folder` and returns the file names.
std::vector<std::string> writeSeries(const std::filesystem::path& folder, const std::vector<qx::Picture>& layers);

// Copies the committed three-layer fixture (tests/fixtures/stack3) into `folder`.
std::vector<std::string> copyFixtureSeries(const std::filesystem::path& folder);

// A session on `folder` listing `names` in order, all marked, results saved as BMP.
void listSeries(qx::Session& session, const std::filesystem::path& folder, const std::vector<std::string>& names);

// The file names in `folder`, sorted.
std::vector<std::string> filesIn(const std::filesystem::path& folder);

// FNV-1a 64 of a file's bytes, as 16 hex digits (golden checksums).
std::string fileChecksum(const std::filesystem::path& file);

}  // namespace qxtest
