// What the control tests share: trees of factory-made objects loaded from XML text into a kind that
// records its event rows, stepped on the virtual clock, and synthetic presses, moves, releases and
// held moves handed to them as their scene would.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "MotionTestSupport.h"

class ControlsTest : public MotionTest {
protected:
    static bool Press(TObject& object, int32_t x, int32_t y) { return object.OnMouseDown(PointerAt(x, y)); }
    static bool Release(TObject& object, int32_t x, int32_t y) { return object.OnMouseUp(PointerAt(x, y)); }
    static bool Move(TObject& object, int32_t x, int32_t y, bool* hoverTaken = nullptr)
    {
        bool taken = false;
        return object.OnMouseMove(PointerAt(x, y), hoverTaken ? hoverTaken : &taken);
    }
    // A move with the button held, as the room hands it on.
    static bool HeldMove(TObject& object, int32_t x, int32_t y) { return object.OnInputOther(PointerAt(x, y)); }
    static TObject& Child(TObject& object, size_t index) { return *object.GetChildren().at(index); }
    static std::vector<std::string> ChildNames(const TObject& object)
    {
        std::vector<std::string> names;
        for (const auto& child : object.GetChildren()) names.push_back(child->mName);
        return names;
    }
};
