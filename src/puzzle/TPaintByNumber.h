// The picture being coloured: one indexed-colour image turned into a grid of numbered cells. It
// applies the painting rules to mouse input, counts mistakes, flood-fills areas, knows which colours
// are complete, draws the grid zoomed and panned inside a view rectangle, renders previews, and
// keeps the player's progress in a file of its own (int32 mistakes, then one byte per cell).
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Color.h"
#include "gfx/DrawState.h"
#include "gfx/StaticImage.h"
#include "gfx/TLayerDraws.h"
#include "puzzle/TPaintByNumberItem.h"
#include "puzzle/TPaintByNumberKeptPicture.h"
#include "puzzle/TPaintByNumberLikeness.h"
#include "ui/MouseEvent.h"

class TPaintByNumberListener {
public:
    virtual ~TPaintByNumberListener() = default;
    // After a stroke that counted mistakes: the release cell (may be null) and the stroke's count.
    virtual void OnMistakes(TPaintByNumberItem* cell, int count) {}
    virtual void OnStrokeDone() {}
    virtual void OnCellPainted(TPaintByNumberItem* cell) {}  // each cell a stroke paints, its release cell too
    virtual void OnAreaFilled() {}
};

class TPaintByNumber {
public:
    static constexpr int32_t kMaxColors = 20;  // the number strips hold 20 labels
    // The widest and tallest level picture a board plays; the shipped ones are at most 80 x 60.
    static constexpr int32_t kMaxPictureSide = 256;
    // Mistakes stop counting here, far beyond any play, so that one more never overflows; a progress
    // file that holds more, or fewer than none, is not the game's.
    static constexpr int32_t kMaxMistakes = 1000000;
    // The heights in pixels of the labels the number strips "textures/tilesets/basenumbers20-H" are
    // baked for (tools/fontbake/bake-number-strips.sh). Between two neighbours a label is at most
    // 6 % off the strip nearest to it, which is drawn unscaled all the same.
    static constexpr std::array<int32_t, 24> kDigitStripHeights{6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                                                18, 19, 20, 22, 24, 27, 30, 34, 38, 43, 48, 54};
    static std::string DigitStripName(int32_t labelHeight);
    // "user:" + folder + "/" + the picture's file title + ".dat": a picture's progress in a player's folder.
    static std::string ProgressFileName(const std::string& folder, const std::string& pictureName);

    TPaintByNumber();
    virtual ~TPaintByNumber();
    TPaintByNumber(const TPaintByNumber&) = delete;
    TPaintByNumber& operator=(const TPaintByNumber&) = delete;

    // The input operations take window-local records and leave them as they were; they answer false,
    // but for a double click that filled an area.
    virtual bool OnMouseDown(MouseEvent_t* event);
    virtual bool OnMouseMove(MouseEvent_t* event);
    virtual bool OnMouseDrag(MouseEvent_t* event) { return false; }
    virtual bool OnMouseUp(MouseEvent_t* event);
    virtual bool OnDoubleClick(MouseEvent_t* event);

    // Builds the grid from the picture and restores the progress kept in "user:" + folder + "/" +
    // the picture's file title + ".dat". False (logged) when the picture cannot be loaded or is not
    // a level picture; the model then holds no cells and the level cannot be played.
    bool Load(int cellSize, const std::string& pictureName, const std::string& folder);
    void LoadCellTextures(int cellSize);
    bool IsLoaded() const { return mLoaded; }

    // Once a frame before Draw: decides what the frame shows (moving or at rest, read from the clock
    // here alone), picks the number strip for the zoom and brings the kept picture or the likeness
    // up to date, so that Draw, which may run several times a frame, only reads.
    void Prepare(float alpha);
    // Draws the grid as prepared, from a picture kept at the current zoom in a render target: only
    // the cells whose look changed since the last frame are drawn again, the whole when zoom, pan,
    // view, output or art changed or the renderer lost its targets. Looks exactly like
    // DrawEveryCell, but for the frames of a zoom or a pan: until zoom and pan rest for
    // kRestMilliseconds a likeness composed at once is shown (TPaintByNumberSketch), whatever the
    // number of cells. Not prepared for this zoom, pan and view, every cell is drawn as it is.
    void Draw(float alpha);
    static constexpr uint32_t kRestMilliseconds = 100;
    // The most cells the picture kept at rest is drawn with a frame; a larger picture takes more.
    static constexpr int kCellsPerFrame = TPaintByNumberKeptPicture::kCellsPerFrame;
    bool IsSketching() const;  // whether the next Draw at this zoom and pan shows the likeness
    // Off, every frame of a zoom or a pan is drawn exactly: the benchmarks' measure of the likeness.
    static void SetSketches(bool on) { sSketches = on; }
    // Draws every visible cell straight to the current target, one by one (no kept layer's draw:
    // it picks the number strip for the zoom).
    void DrawEveryCell(float alpha);
    // The opaque colour the owner fills the view with before each draw: the kept picture then holds
    // it where the background cells are, and is copied without blending.
    void SetGround(const Color_t& colour);
    const TexturePtr& GetPictureCache() const { return mKept.GetTexture(); }  // empty until a draw keeps one
    // Renders the whole picture in its painted state into a new width x height render target that
    // becomes the target's texture. Without a picture the texture stays clear.
    void CreateScreenShoot(StaticImage* target, int width, int height);

    void UpdateCompletedColors();
    bool IsComplete() const;  // every colour bit set; never for a picture that did not load
    int CountCompletedColors() const;
    void SelectColor(int color);
    void ResetView();
    void SetViewCenter(float fx, float fy);  // fractions of the picture, 0.5 centres it
    void SaveProgress(const std::string& name);
    // False when neither the file nor its last good copy "name.bak" fits this picture; a file that
    // does not is kept as "name.bad".
    bool LoadProgress(const std::string& name);
    int FloodFill(TPaintByNumberItem* start);  // the number of cells painted
    // Converts the record's point in place to picture units and answers the cell there, or null.
    TPaintByNumberItem* FindCellAt(MouseEvent_t* event);

    int32_t GetColumns() const { return mCells.empty() ? 0 : static_cast<int32_t>(mCells[0].size()); }
    int32_t GetRows() const { return static_cast<int32_t>(mCells.size()); }
    int32_t GetCellSize() const { return mCellSize; }
    int32_t GetPictureWidth() const { return GetColumns() * mCellSize; }
    int32_t GetPictureHeight() const { return GetRows() * mCellSize; }
    // The cell to read or change; the kept picture looks again, every frame, at every cell handed
    // out here, and at all of them after this class changed them itself.
    TPaintByNumberItem* GetCell(int column, int row) const;
    int CountPainted() const;  // visible cells that hold any colour
    const std::string& GetProgressFile() const { return mProgressFile; }
    bool IsValidColor(int32_t color) const { return color >= 0 && color < mColorCount; }

    // What the kept picture and the likeness read of the picture.
    const std::vector<TPaintByNumberItem>& GetCellBlock() const { return mCellStore; }  // row by row
    const PaintCellArt_t& GetArt() const { return mArt; }
    const TTexture* DrawnDigitsTexture() const
    {
        return (mArt.mDrawnDigits ? mArt.mDrawnDigits : &mDigits)->mTexture.Get();
    }
    float DrawnDigitsBake() const;                         // the texels per picture unit of that strip
    bool HasBackground() const { return mHasBackground; }  // some cells are white background
    // The cells GetCell handed out, which may have changed behind this class's back.
    const std::vector<size_t>& GetHandedOutCells() const { return mHandedOutCells; }
    // Draws the visible cells of picture unit p at output pixel (p + offset) * unit: those that meet
    // the clip, and margin cells more around it, where a number label may overhang its cell.
    void DrawCells(float offsetX, float offsetY, float unitX, float unitY, const SDL_Rect* clip, float t,
                   bool thumbnail, int margin = 1) const;
    void DrawCell(size_t cell, float t, const CellRect_t& rect) const
    {
        mCells[cell / GetColumns()][cell % GetColumns()]->DrawCell(t, rect);
    }
    // The output pixel edges of the cells (cell c spans edge c .. c + 1), as last computed: scratch
    // of each draw.
    void ComputeEdges(float offsetX, float offsetY, float unitX, float unitY) const;
    const std::vector<int32_t>& GetEdgesX() const { return mEdgesX; }
    const std::vector<int32_t>& GetEdgesY() const { return mEdgesY; }
    CellRect_t CellRectAt(int column, int row, float offsetX, float offsetY, float unitX, float unitY) const;
    // The output pixels the picture is copied to, from the viewport's corner; false for none.
    bool FindCopiedArea(const PaintFrame_t& frame, SDL_Rect& area) const;

    StaticImage mPicture;
    StaticImage mDigits;
    StaticImage mSquare;
    StaticImage mColorSquareA;
    StaticImage mColorSquareB;
    float mZoom = 1.0f;
    float mMaxZoom = 3.0f;
    float mMinZoom = 0.1f;
    float mFitZoom = 1.0f;
    // Rows top first; the cells live in mCellStore. Changed only by this class and through GetCell.
    std::vector<std::vector<TPaintByNumberItem*>> mCells;
    std::vector<Color_t> mPalette;      // the colour of each number
    std::vector<Color_t> mGreyPalette;  // shown on unpainted cells
    std::vector<float> mLightness;
    int32_t mSelectedColor = 1;
    int32_t mMistakes = 0;
    int32_t mStrokeMistakes = 0;
    int32_t mColorCount = 0;
    int32_t mOriginX = 0;  // screen position of the picture's corner at the current zoom, before panning
    int32_t mOriginY = 0;
    int32_t mPressX = 0;
    int32_t mPressY = 0;
    int32_t mDragX = 0;  // pan of the drag in progress, picture units
    int32_t mDragY = 0;
    int32_t mOffsetX = 0;  // accumulated pan, picture units
    int32_t mOffsetY = 0;
    std::string mProgressFile;
    std::vector<bool> mCompletedColors;
    Rect_t mViewRect;
    int32_t mMode = 0;  // 0 idle, 1 panning, 2 painting
    TPaintByNumberListener* mListener = nullptr;

private:
    // A number strip baked for labels of one height on the screen, loaded when first wanted.
    struct SizedDigits_t {
        int32_t labelHeight = 0;  // pixels
        StaticImage image;
        bool tried = false;
        std::vector<SDL_Rect> boxes;  // of its labels, for the picture of that look
        uint64_t boxesLook = 0;
    };

    void Clear();
    // Makes the numbers of a frame with that many output pixels per picture unit come from the strip
    // baked nearest their size, drawn unscaled; from the main strip, scaled, when none is near.
    void PickDigits(float unitY);
    bool LoadProgressFrom(const std::string& name);  // one copy of the file
    Point_t FindOrigin() const;                      // where mOriginX and mOriginY are for the view and zoom now
    void UpdateOrigin();
    bool IsInView(const MouseEvent_t& event) const;
    TPaintByNumberItem* FindStrokeCell(const MouseEvent_t& event);
    // What a stroke does to a cell it passes: a mistake the first time it enters a cell with the
    // wrong colour, and the selected colour on a visible cell that is not yet right.
    void StrokeCell(TPaintByNumberItem* cell, bool notify);
    void AddMistake();
    void NotePainted(const TPaintByNumberItem& cell);  // a stroke changed its colour
    void NoteCellsChanged();                           // any cell may have changed

    // Where the cells land now; false when nothing is drawn.
    bool FindFrame(float alpha, PaintFrame_t& frame) const;
    bool IsPreparedFor(const PaintFrame_t& frame) const;
    void DrawDirect(const PaintFrame_t& frame) const;
    // The kept picture or the likeness, as prepared; false when neither shows.
    bool DrawPrepared(const PaintFrame_t& frame) const;
    // Tells a recording layer (TKeptLayer) the look of what the frame shows: its live area while
    // moving, else the kept picture's.
    void RecordLook(const PaintFrame_t& frame) const;
    // Notes the frame's zoom and pan, and when they last changed.
    void NoteFrame(const PaintFrame_t& frame);
    bool IsMoving() const;
    // While zoom or pan move over a ground: the view, in output pixels, which the likeness and the
    // ground around it cover wholly at every frame, a kept layer's live area; false otherwise.
    bool FindLiveArea(const PaintFrame_t& frame, SDL_Rect& live) const;
    // The ground, where the view shows no picture.
    void DrawGroundAround(const PaintFrame_t& frame, const SDL_Rect& live) const;

    std::vector<TPaintByNumberItem> mCellStore;  // every cell, row by row, in one block
    PaintCellArt_t mArt;
    std::vector<SizedDigits_t> mSizedDigits;  // lowest label first
    int32_t mCellSize = 0;
    bool mLoaded = false;
    bool mHasBackground = false;  // some cells are white background, neither drawn nor painted
    bool mHasGround = false;      // SetGround was called
    SDL_Color mGround{0, 0, 0, 0};
    Color_t mGroundColour;              // as the owner fills it
    std::vector<uint8_t> mStrokeCells;  // cells the current stroke has entered, row by row
    std::vector<TPaintByNumberItem*> mFillStack;
    // Output pixel edges of the columns and rows being drawn: scratch of each draw.
    mutable std::vector<int32_t> mEdgesX;
    mutable std::vector<int32_t> mEdgesY;

    // What the frame shows, as prepared.
    enum class Shown_t : uint8_t { Cells, Kept, Likeness };
    bool mPrepared = false;
    PaintFrame_t mPreparedFrame;
    size_t mPreparedCells = 0;
    bool mCanCache = false;
    Shown_t mShown = Shown_t::Cells;
    // For a kept layer: this board among every drawer.
    uint64_t mLayerId = TLayerDraws::NewLookId();
    // The cells GetCell handed out, which may change behind this class's back.
    mutable std::vector<uint8_t> mHandedOut;
    mutable std::vector<size_t> mHandedOutCells;
    TPaintByNumberKeptPicture mKept{*this};
    TPaintByNumberLikeness mLikeness{*this};

    // The frames of a zoom or a pan.
    static inline bool sSketches = true;
    PaintFrame_t mNotedFrame;
    bool mNoted = false;
    bool mMoved = false;
    uint32_t mMovedAt = 0;  // ticks
};
