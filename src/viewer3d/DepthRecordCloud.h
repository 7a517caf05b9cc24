// The stacked picture and its depth record as a point cloud, so the model of a stack can be saved
// as a PLY file like a hologram run's cloud: every sharp pixel (score above the minimum score) on
// the sampling grid, at the layer its depth value stands for, in the picture's colour.
#pragma once
#include <string>

#include "imaging/Picture.h"
#include "views3d/HoloCloud.h"

namespace qx {

struct DepthRecordCloudSettings {
  // A pixel is a point when its score (blue byte of the record) is above this (the stack's
  // minimum score).
  int minScore = 15;
  // The number of images of the stack: depth value d (red byte) stands for image
  // d x layers / 255 (the first image is 1), stored as layer d x layers / 255 - 1 (first image = 0)
  // in sixteenths. 255 keeps one layer per depth value.
  int layers = 255;
  // Sampling step in x and y; 0 takes the hologram's rule (about two million grid positions).
  int stride = 0;
};

// Throws std::invalid_argument when the pictures differ in size, a side exceeds 65535 pixels or a
// setting is out of range (minScore 0..255, layers 1..4096, stride 0..65535).
HoloCloud cloudFromDepthRecord(const Picture& result, const Picture& record, const DepthRecordCloudSettings& settings);

}  // namespace qx
