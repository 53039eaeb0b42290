/*
 * Resets the state the motion tests share and builds their input: XML parsed from text, and
 * trajectory records put together byte by byte. Both particle counters start at 0, so a test can
 * predict which table values it will read.
 */
#include "MotionTest.h"

#include <cstring>

#include "gfx/ParticleSystem.h"
#include "gfx/Trajectory.h"

void MotionTest::SetUp()
{
    GfxTest::SetUp();
    gParticleRandomIndex = 0;
    gParticleRectCounter = 0;
    DestroyTrajectoryStore();
}

void MotionTest::TearDown()
{
    DestroyTrajectoryStore();
    mDocuments.clear();
    GfxTest::TearDown();
}

const TiXmlElement* MotionTest::Xml(const std::string& text)
{
    // The fixture owns the document because the returned element lives inside it.
    mDocuments.push_back(std::make_unique<TiXmlDocument>());
    mDocuments.back()->Parse(text.c_str());
    EXPECT_FALSE(mDocuments.back()->Error()) << text;
    return mDocuments.back()->RootElement();
}

TrajectoryBytes& TrajectoryBytes::Int(int32_t value)
{
    const uint32_t raw = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((raw >> shift) & 0xFF));
    return *this;
}

TrajectoryBytes& TrajectoryBytes::Float(float value)
{
    int32_t raw = 0;
    memcpy(&raw, &value, sizeof(raw));
    return Int(raw);
}

TrajectoryBytes& TrajectoryBytes::Name(const std::string& name)
{
    std::string field = name.substr(0, 20);
    field.resize(20, '\0');
    bytes += field;
    return *this;
}

TrajectoryBytes& TrajectoryBytes::Point(int32_t x, int32_t y, float length, float scale, float angle)
{
    // The length is the third argument but the last field written, after two floats fixed at 1.
    return Int(x).Int(y).Float(scale).Float(angle).Float(1.0f).Float(1.0f).Float(length);
}
