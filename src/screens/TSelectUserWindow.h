// The player list: six rows with the players' names, the chosen one highlighted; a click on a row
// chooses that player, "create" asks for a new name and "delete" removes the chosen player after a
// question. The opener reads the choice (GetSelected, IsChanged) once the window has flown out.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "ui/TFlyWindow.h"
#include "ui/TFlyWindowListener.h"
#include "ui/TMyWindowListener.h"

class TMyButton;
class TSimpleTextSelected;

class TSelectUserWindow : public TFlyWindow, public TFlyWindowListener, public TMyWindowListener {
public:
    static constexpr int32_t kWindowId = 305;
    static constexpr int32_t kMaxPlayers = 6;
    static constexpr int32_t kCreateId = 1;
    static constexpr int32_t kDeleteId = 2;
    static constexpr int32_t kDeleteQuestionId = 1;  // the id of the delete question box

    explicit TSelectUserWindow(TFlyWindowListener* listener);

    TMyWindow* CreateControl(TUIBaseBox* info) override;  // rows of "textselectuser" too
    TUIInfoHolder* CreateInfoHolder() override;
    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) override;
    // The answers of the windows it opened: the delete question and the name entry.
    void OnFlyOutDone(TFlyWindow* window, int32_t id, int32_t result) override;
    void OnWindowMouseUp(TMyWindow* window, MouseEvent_t* event) override;  // a click on a row

    void RefreshRows();
    int32_t GetSelected() const { return mSelected; }
    bool IsChanged() const { return mChanged; }
    TSimpleTextSelected* GetRow(size_t index) const { return index < mRows.size() ? mRows[index] : nullptr; }

    TMyButton* mDelete = nullptr;
    TMyButton* mOk = nullptr;
    TMyButton* mCreate = nullptr;

private:
    void UpdateDeleteButton();

    std::array<TSimpleTextSelected*, kMaxPlayers> mRows{};
    int32_t mSelected = -1;  // the chosen player's index; -1 for none
    bool mChanged = false;   // the choice or the list of players changed
};
