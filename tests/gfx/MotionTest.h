// The base of the motion tests: the drawing fixture plus a fresh particle random index and rectangle
// counter, an empty global trajectory store, and XML elements parsed from text.
#pragma once
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "GfxTest.h"

class MotionTest : public GfxTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The root element of the text; valid until the fixture ends.
    const TiXmlElement* Xml(const std::string& text);

private:
    std::vector<std::unique_ptr<TiXmlDocument>> mDocuments;
};

// The bytes of a "trajectories.dat" record, for fixtures that build files by hand.
struct TrajectoryBytes {
    std::string bytes;
    TrajectoryBytes& Int(int32_t value);
    TrajectoryBytes& Float(float value);
    TrajectoryBytes& Name(const std::string& name);  // 20 bytes, NUL padded (no NUL when 20 long)
    TrajectoryBytes& Point(int32_t x, int32_t y, float length, float scale = 1.0f, float angle = 0.0f);
};
