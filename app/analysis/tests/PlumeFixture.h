// A drawn plume on the plane-flow site: a centre line along the middle row
// from west to east with falling concentrations, a right boundary line south
// of it and a left boundary line north of it, for the option and species
// given. The lines are plain features, as the site map leaves them.
#pragma once

#include "app/document/PluvexDoc.h"

#include <vector>

namespace plumefixture {

struct PlumeLine {
  std::vector<double> X, Y;
};

inline CSiteFeature &AddPlumeLine(CPluvexDoc &Doc, int Kind, int Option, int Species,
                                  const PlumeLine &Points) {
  CSiteFeature &F = Doc.m_featureList.emplace_back();
  F.kind = Kind;
  F.option = Option;
  F.species = Species;
  F.complete = 1;
  F.xSegmentPt = Points.X;
  F.ySegmentPt = Points.Y;
  return F;
}

// The three lines of a plume on a 1000 x 1000 grid; Right replaces the
// right boundary's points when given.
inline CSiteFeature &AddPlume(CPluvexDoc &Doc, int Option, int Species,
                              const PlumeLine &Right = {{200, 400, 600, 800},
                                                        {420, 380, 360, 340}}) {
  AddPlumeLine(Doc, FeatureLeftPlume, Option, Species,
               {{200, 400, 600, 800}, {580, 620, 640, 660}});
  AddPlumeLine(Doc, FeatureRightPlume, Option, Species, Right);
  CSiteFeature &Centre =
      AddPlumeLine(Doc, FeatureCenterPlume, Option, Species, {{150, 500, 900}, {500, 500, 500}});
  Centre.pointConc = {100, 30, 5};
  Centre.value5 = 1;
  return Centre;
}

} // namespace plumefixture
