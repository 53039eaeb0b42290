// How a slider reports its value, already mapped to the slider's range.
#pragma once
#include <cstdint>

class TBaseSlider;

class TBaseSliderListener {
public:
    virtual ~TBaseSliderListener() = default;
    virtual void OnSliderChanging(int32_t sliderId, float value, TBaseSlider* slider) {}  // while dragged
    virtual void OnSliderChanged(int32_t sliderId, float value, TBaseSlider* slider) {}   // on release
};
