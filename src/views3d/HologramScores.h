// How sharp (or how close to a target colour) a hologram layer is at every pixel, and the
// widening or narrowing of the accepted patches.
#pragma once
#include "imaging/Picture.h"
#include "views3d/Views3dFields.h"

namespace qx {

class TaskPool;

// The contrast weight of a layer whose image stands at `listPosition`: with P the preference
// value and a = round(listPosition x 255 / markedCount), 1 - (P x 0.02 - 0.02) x (a - 127) / 255.
double hologramLayerWeight(int preferValue, int listPosition, int markedCount);

// Sharp areas: the contrast map of the layer (radius 1..12) with the layer's weight.
void sharpAreaScores(const Picture& layer, Grey8& scores, double layerWeight, int radius, TaskPool* pool);

// Target colour: 255 - (S + 24) div 48, S the sum of |channel - target channel| over the 3 x 3
// neighbourhood and the three channels; 0 on the outermost pixels.
void targetColourScores(const Picture& layer, const Rgb& target, Grey8& scores);

// Patches around the pixels at or above `minScore`. patch > 0 widens: a pixel below the minimum
// with k >= 1 good pixels in the disc i^2 + j^2 <= patch^2 gets min(minScore + 3k, 255).
// patch < 0 narrows: a good pixel with a pixel below the minimum in the disc of radius |patch|
// gets max(minScore - 3, 0). Pixels closer than |patch| to an edge keep their score; every pixel
// is judged on the scores before the step.
void resizePatches(Grey8& scores, int patch, int minScore);

}  // namespace qx
