// An object that shows its first child while the pointer is over it; with "canselect" a click
// selects it, and a selected object keeps the child shown after the pointer has left.
#pragma once
#include <cstdint>
#include <string>

#include "scene/TObject.h"

class TMouseEnterObject : public TObject {
public:
    static constexpr int32_t kTypeId = 84;

    int32_t GetType() const override { return kTypeId; }
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void OnLoaded() override;
    void OnMouseEnter(int32_t x, int32_t y) override;
    void OnMouseLeave(int32_t x, int32_t y) override;
    void ApplyClick(const SceneMouseEvent_t& event) override;
    void Draw(float alphaFactor) override;

    bool IsSelected() const { return mSelect; }

private:
    void ShowFirstChild(bool visible);

    bool mSelect = false;
    bool mCanSelect = false;
    bool mOver = false;
};
