// A close-up scene declared inside a room file: it opens over its room (or over another pocket) from
// a start point with a growing scale, may zoom the room behind it, dims it with a shadow, shows a back
// image, and shrinks back to its start point when it closes. Once the shrinking ends the room releases
// the pocket's pictures.
#pragma once
#include <cstdint>
#include <limits>
#include <string>

#include "gfx/StaticImage.h"
#include "scene/TRoom.h"

class TShowPocketEffector;

class TPocket : public TRoom {
public:
    // A start coordinate that the file left out.
    static constexpr float kUnset = std::numeric_limits<float>::max();
    static constexpr float kPopOutScale = 0.2f;

    TPocket();

    int GetKind() const override { return kKindPocket; }
    void LoadCommon(const TiXmlElement* common) override;
    void Show() override;
    bool Hide() override;
    using TRoom::Hide;
    using TRoom::Show;
    void OnClosed() override;
    void DrawLayer0() override;
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseMove(const SceneMouseEvent_t& event) override;
    void FinishLoad(int value) override;
    void ReleaseImages() override;
    void MoveObjectsBy(float dx, float dy) override;
    TEffector* GetEffector(int index) override;
    int GetEffectorCount() override;
    void PlacePanel(const TiXmlElement* element) override;
    TRoom* MatchPocket(const std::string& name) override;
    void FitToBoxObject() override;

    bool WantsShadow() const override { return mActivateShadow; }
    bool HasHideAnimation() const override;
    bool LoadsTexturesWithOwner() const override { return mLoadTexturesWithOwner; }
    void SetOpenPoint(float x, float y) override;

    // The rectangle as loaded, grown by the union of the visible objects where it is 0.
    void ComputeRect();
    // The room's zoom towards a start point, one axis: the screen size over the point's distance
    // beyond the centre (in whole pixels), 1 on the near side of the centre.
    static float ParentZoom(int32_t screenSize, float start, int32_t& offset);

    TRoom* GetParentRoom() const;
    float GetStartX() const { return mStartX; }
    float GetStartY() const { return mStartY; }
    const std::string& GetBoxObjectName() const { return mBoxObject; }
    const StaticImage& GetBackImage() const { return mBackImage; }

private:
    TShowPocketEffector* GetShowEffector() const;
    // The pop-out's vertical start: the renderer's own convention.
    float StartYForEffector() const;
    void ZoomParent();
    void PopOut();
    void StartShrinking();
    std::string ProfileName() const;

    int32_t mBackImageX = 0;
    int32_t mBackImageY = 0;
    std::string mBoxObject;
    // As the file gives them; the point of the current opening fills in what the file left out.
    float mLoadedStartX = kUnset;
    float mLoadedStartY = kUnset;
    float mStartX = kUnset;
    float mStartY = kUnset;
    bool mActivateShadow = true;
    StaticImage mBackImage;
    std::string mFrameName;
    bool mLoadTexturesWithOwner = false;
    float mAppearTime = 0.3f;
    float mDisappearTime = 0.3f;
};
