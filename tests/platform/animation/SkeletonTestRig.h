// A tiny skeleton shared by the skeleton and animation tests: a body with a
// two-bone arm, two skins and three animations with known keys and events.
#pragma once

#include <memory>
#include <string>

#include "platform/animation/SkeletonData.h"

namespace gb::test {

// Tests depend on details here. LoadErrorsNameFileAndField edits bones, slots, keys and events by
// index, so reordering them breaks its cases. The events of "swing" are out of time order for the
// sorting check, "red" leaves out the arm to exercise the fallback, and the "duration" of "blink"
// exceeds its last key at 1 s. Parents are listed before their children, as the loader demands.
inline const char* kRigJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 1},
    {"name": "arm", "parent": "body", "x": 0.5, "rotation": 90},
    {"name": "hand", "parent": "arm", "x": 1, "scaleX": 2}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "box"},
    {"name": "arm", "bone": "arm", "attachment": "stick"},
    {"name": "hand", "bone": "hand", "color": "#ff000080", "attachment": "dot"}
  ],
  "skins": {
    "default": {
      "body": {"box": {"type": "rect", "width": 1, "height": 1, "fill": "#808080"}},
      "arm": {"stick": {"type": "capsule", "x": 0.5, "width": 1, "height": 0.2, "fill": "#ffffff",
                        "outline": {"width": 0.05, "color": "#000000"}}},
      "hand": {"dot": {"type": "ellipse", "width": 0.2, "fill": "#ffffff"},
               "fist": {"type": "rect", "width": 0.2, "height": 0.2, "radius": 0.05, "fill": "#ffffff"}}
    },
    "red": {
      "body": {"box": {"type": "rect", "width": 1, "height": 1, "fill": "#ff0000"}}
    }
  },
  "animations": {
    "swing": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "quadIn"}, {"time": 0.5, "angle": -90}]}},
      "events": [{"time": 0.3, "name": "eventCall"}, {"time": 0.1, "name": "eventStart"}, {"time": 0.4, "name": "eventEnd"}]
    },
    "loop": {
      "bones": {"body": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 2}]}},
      "events": [{"time": 0.2, "name": "a"}, {"time": 0.7, "name": "b", "int": 7, "string": "x"}]
    },
    "blink": {
      "slots": {"hand": {"color": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#000000ff"}],
                         "attachment": [{"time": 0.5, "name": "fist"}]}},
      "duration": 2
    }
  }
})";

// Parses the text again on each call, so tests share no data and need no skeleton directory.
// "rig.json" is only the label used in error messages; no such file is read.
inline std::shared_ptr<const SkeletonData> LoadRig() { return SkeletonData::Parse("rig.json", kRigJson); }

}  // namespace gb::test
