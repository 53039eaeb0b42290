// The base of the paint-model and colour-table tests: a 1366 x 768 software screen, the board's art
// drawn into the test's assets folder (cell squares, number strips with real digits, swatches,
// the navigator and hint panels) and level pictures written as 8-bit palette PNGs.
#pragma once
#include <SDL.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "GfxTest.h"
#include "puzzle/TPaintByNumber.h"

// A test-case name of letters, digits and underscores.
inline std::string SanitizeName(const std::string& name)
{
    std::string out;
    for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

// Colours of the test pictures.
inline const SDL_Color kRed{200, 40, 40, 255};
inline const SDL_Color kGreen{40, 160, 60, 255};
inline const SDL_Color kBlue{40, 70, 200, 255};
inline const SDL_Color kYellow{240, 210, 60, 255};
inline const SDL_Color kWhite{255, 255, 255, 255};

// Records what the model tells its listener, in order, as "painted c,r", "mistakes c,r xN" (or
// "mistakes none xN"), "done" and "filled", joined by "; ".
class PaintRecorder : public TPaintByNumberListener {
public:
    void OnMistakes(TPaintByNumberItem* cell, int count) override;
    void OnStrokeDone() override { Add("done"); }
    void OnCellPainted(TPaintByNumberItem* cell) override;
    void OnAreaFilled() override { Add("filled"); }
    void Add(const std::string& entry) { mLog += (mLog.empty() ? "" : "; ") + entry; }
    std::string mLog;
};

class PaintTest : public GfxTest {
public:
    static constexpr int kCell = 26;

protected:
    void SetUp() override;
    int WindowWidth() const override { return 1366; }
    int WindowHeight() const override { return 768; }

    // The art of cell size 26 and 1 and of the colour table and navigator.
    void WriteBoardArt() const;
    void WriteCellArt(int cellSize) const;
    // The model's number strip, 40 x 20 per label times bake, row n labelled n + 1 in dots of
    // 2 x bake pixels.
    void WriteModelDigits(int bake) const;
    // The strip the board picks for labels of that height, drawn as the main one.
    void WriteDigitStrip(int labelHeight) const;
    // Rows of palette indices written as digits ('0'..'9', then 'a'.. for 10 and on).
    std::string SavePicture(const std::string& name, const std::vector<SDL_Color>& palette,
                            const std::vector<std::string>& rows) const;
    // A model with that view, loaded from "textures/" + name for player folder "1".
    std::unique_ptr<TPaintByNumber> LoadModel(const std::string& name, Rect_t view, int cellSize = kCell) const;

    // A mouse record at a window point with a button value.
    static MouseEvent_t Mouse(int x, int y, int buttons = 1);
    // The window point at the middle of a cell, for a model drawn at zoom 1 in a view at (0, 0) of
    // the picture's size.
    static MouseEvent_t AtCell(int column, int row, int buttons = 1)
    {
        return Mouse(column * kCell + kCell / 2, row * kCell + kCell / 2, buttons);
    }
    static std::string Painted(const TPaintByNumber& model);  // "0 1 . w": colour, unpainted, background

    // "patches.png", 12 x 8 cells of four colours in patches with a white background bay on the
    // right, saved and loaded into the view kPatchesView.
    std::unique_ptr<TPaintByNumber> LoadPatches() const;
    // A frame of the patches at that zoom and offset, clipped to their view; a grounded one clears
    // to a slate blue.
    static PaintFrame_t PatchesFrame(float unit, float offsetX, float offsetY, bool grounded);
    static constexpr Rect_t kPatchesView{20, 10, 300, 200};
};
