// The sliding-tile board: fifteen pictures and a gap on a 4 x 4 grid. The picture of value 13
// starts on slot 3, hidden until the board is unlocked; a tile next to the gap slides into it, and
// the board is solved when every tile stands on its numbered slot.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gfx/LineMover.h"
#include "scene/TObject.h"

class StaticImage;

class TTagListener {
public:
    virtual ~TTagListener() = default;
    virtual void OnTileMoved() {}
};

// One slot of the board and the picture standing on it.
struct TagTile_t {
    static constexpr float kSlideSeconds = 0.08f;

    int32_t mTarget = 0;  // the value that belongs here
    int32_t mX = 0;
    int32_t mY = 0;
    std::unique_ptr<StaticImage> mPicture;  // null for the gap
    std::string mPictureName;               // its texture, loaded with the scene's resources
    int32_t mValue = 0;                     // 0 for the gap
    TTagListener* mListener = nullptr;
    LineMover_t mMover;

    void Init(const std::string& pictureName, Point_t position, int32_t value, int32_t target);
    void SlideTo(TagTile_t& target);
    bool Update(float dt);  // true in the update that ends a slide
    bool LoadState(TBaseBuffer& in);
    void SaveState(TBaseBuffer& out) const;
};

class TTagObject : public TObject, public TTagListener {
public:
    static constexpr int32_t kTypeId = 38;
    static constexpr int32_t kSide = 4;
    static constexpr int32_t kSlots = kSide * kSide;
    static constexpr int32_t kHiddenValue = 13;
    static constexpr int32_t kHiddenSlot = 3;
    static constexpr int32_t kActivateSlot = 12;

    struct Entry_t {
        std::string mFileName;
        int32_t mValue = 0;
    };

    TTagObject();
    ~TTagObject() override;

    void Draw(float alphaFactor) override;
    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    void LoadResources() override;
    void FreeResources() override;
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    void OnSceneShow() override;
    void Activate(int32_t n, int32_t x, int32_t y) override;
    void Unlock() override;
    void OnTileMoved() override;

    // Deals the entries out so that the board can be solved: 13 on slot 3, the gap last and an
    // even number of inversions. The entries must be a whole board, the values 0 to 15 once each.
    static void ShuffleTiles(std::vector<Entry_t>& entries);
    static int32_t CountInversions(const std::vector<int32_t>& values);
    std::optional<std::pair<int32_t, int32_t>> FindFreeNeighbour(int32_t row, int32_t column) const;
    bool IsSolved() const;

    // False for a file that does not give a whole board; such a board stays empty.
    bool IsBoardValid() const { return mValid; }
    const TagTile_t& GetTile(int32_t slot) const { return mTiles[slot]; }
    int32_t GetUnlockCount() const { return mUnlockCount; }
    bool IsRevealed() const { return mRevealed; }

private:
    TagTile_t mTiles[kSlots];
    int32_t mUnlockCount = 0;
    std::string mMoveSound;
    bool mRevealed = false;
    bool mValid = false;
};
