// The road of a map part template, for the part's drawing and the node places: where it runs
// and how long it is, in design units.
#pragma once

#include <string>
#include <vector>

namespace bonbon::art {

// Samples used to measure the road's length.
constexpr int kMapRoadSamples = 600;

// The road's x (from the middle) at height yb above the bottom of template t.
double mapRoadX(int t, double yb);
// The road's length from the bottom of template t at each of the kMapRoadSamples + 1 samples.
std::vector<double> mapRoadLengths(int t);
// The file name (without extension) the picture of map part `part` is cached under.
std::string mapPartCacheName(int part, double density);

}  // namespace bonbon::art
