#include "screens/TGameShell.h"

#include "app/Constants.h"
#include "app/File.h"
#include "app/TLog.h"
#include "app/TMyMessageManager.h"
#include "app/TSettings.h"
#include "app/TTermins.h"
#include "app/XmlHelpers.h"
#include "gfx/ResourceList.h"
#include "gfx/TFaderShadow.h"
#include "gfx/TGameCursors.h"
#include "gfx/TextureCache.h"
#include "gfx/Trajectory.h"
#include "gfx/font/TFontRegistry.h"
#include "media/TSoundManager.h"
#include "puzzle/DifficultyRanges.h"
#include "puzzle/OverColors.h"
#include "puzzle/TBoardMahjong.h"
#include "puzzle/TLevelCatalogue.h"
#include "puzzle/TMosaicStar.h"
#include "puzzle/TPaintByNumber.h"
#include "puzzle/TReward.h"
#include "puzzle/TRewardConnector.h"
#include "puzzle/TTilesetRegistry.h"
#include "scene/TEffectorsFactory.h"
#include "scene/TObjectFactory.h"
#include "scene/TRoomFactory.h"
#include "screens/TGameScreens.h"
#include "screens/TLogosWindow.h"
#include "screens/TMainMenu.h"
#include "screens/TPauseWindow.h"
#include "ui/TMyTutorialWindow.h"
#include "ui/TMyWindow.h"
#include "ui/TMyWindowManager.h"
#include "ui/layout/TUIInfoHolder.h"

namespace {
// Every file the game saves for the players it knows: the settings, the profiles and, in each
// player's folder, the progress of every picture of the catalogue.
std::vector<std::string> SavedFileNames()
{
    std::vector<std::string> names = gSettings->GetSavedFileNames();
    const TLevelCatalogue* catalogue = TLevelCatalogue::Instance();
    for (int32_t user = 0; user < gSettings->GetUserCount(); ++user)
        for (int32_t mode = 0; mode < 2; ++mode)
            for (const auto& stage : catalogue->GetStageList(mode))
                for (const auto& level : stage->mLevels)
                    if (level->IsPicture())
                        names.push_back(
                            TPaintByNumber::ProgressFileName(gSettings->GetUserIdText(user), level->mFileName));
    return names;
}
}  // namespace

void TGameShell::LoadResources()
{
    TLog* log = TLog::Instance();
    log->Write("int start");
    mFramesDrawn = 0;
    mLoadsDone = false;
    gInterfaceInfoHolder.Clear();  // a second start in one process begins from nothing
    for (const char* layout : {"ui/interface.xml", "buy.xml"}) gInterfaceInfoHolder.Load(LoadXmlFile(layout));
    FreeXmlFile();
    log->Write("load ui/interface.xml complete");
    TMyWindowManager::Instance()->AddFader(new TFaderShadow());  // fader 1 of every screen change
    LoadDifficultyRanges("settings.xml");
    LoadOverColors("settings.xml");
    log->Write("load settings complete");
    CreateMosaicStars();
    LoadStages();
    log->Write("load stages complete");
    TFontRegistry::Instance()->Load(LoadXmlFile("fonts.xml"));
    FreeXmlFile();
    log->Write("load fonts complete");
    GetTrajectoryStore()->Load("trajectories.dat");
    TObjectFactory::Create();
    TRoomFactory::MakeFactory();
    TEffectorsFactory::Create();
    GetSoundManager()->LoadSounds("sounds.xml");
    log->Write("load sounds complete");
    gSettings->LoadSettings();
    MakeMissingPlayerFolders();
    log->Write("load settings complete");
    gSettings->LoadCurrentUser();
    log->Write("load userinfo complete");
    // The lock is held and nothing has saved yet: a leftover of a killed save is nobody's save in progress.
    RemoveStaleTempFiles(SavedFileNames());
    gSettings->Apply();
    log->Write("InitGameToSettings complete");
    LoadGameCursors("cursors.xml");
    TGameCursors::Instance()->SetDrawnMode(gSettings->IsCustomCursor());
    LoadResourceList("resources.xml");
    GetResourceList()->StartLoading();  // one picture a frame once the first frame is out
    LoadRewards("rewards.xml");
    log->Write("load rewards complete");
    LoadTilesets("tilesets/tilesets.xml");
    log->Write("load tilesets complete");
    LoadTilesetTextures(0);
    log->Write("LayoutsInit complete");
    gRewardStats.mLastScore = 0;
    gRewardStats.mPairs10 = 0;
    log->Write("int complete");

    SetBoardScreens(&mScreens);
    TMainMenu::ResetFirstShow();  // each start greets the player once
    TMyWindow* first = nullptr;
    if (FileExists(kSplashJpg) || FileExists(kSplashPng)) {
        log->Write("run logos window");
        first = new TLogosWindow();
    } else {
        log->Write("run mainmenu window");
        first = new TMainMenu();
    }
    TMyWindowManager::Instance()->SetScreen(first, false, 0);  // the only screen, without a fader
}

void TGameShell::HandleInput(const InputEvent_t& event)
{
    TGameCursors* cursors = TGameCursors::Instance();
    if (event.mType == kInputMouseLeave) cursors->SetInsideWindow(false);
    if (event.mType == kInputMouseMove) {
        cursors->SetInsideWindow(true);
        cursors->SetMousePosition(event.mX, event.mY);
    }
    if ((event.mType == kInputLeftDown || event.mType == kInputLeftUp) && !cursors->IsDrawnMode())
        cursors->SetMousePosition(event.mX, event.mY);
    if (event.mType == kInputFocus) OnFocusChanged(event.mValue != 0);
    TMyWindowManager::Instance()->HandleEvent(&event);
}

void TGameShell::OnFocusChanged(bool gained)
{
    TMyWindowManager* windows = TMyWindowManager::Instance();
    GetSoundManager()->Pause(!gained);
    if (!gained) {
        windows->SetAllPaused(true);
        // Each loss adds one: a gain removes one, and Space or Escape closes any that are left.
        windows->AddPopup(new TPauseWindow(), 0.0f);
    } else {
        delete windows->CloseWindowById(TPauseWindow::kWindowId);
        windows->SetAllPaused(false);
    }
}

void TGameShell::UpdateServices(float dt)
{
    GetSoundManager()->Update(dt);
    TGameCursors::Instance()->Update(dt);
    if (mFramesDrawn > 0 && !mLoadsDone) LoadNextAfterFirstFrame();
}

// What the first screen does not show is read a piece a frame once that screen is out: the fonts,
// then the preload list's pictures. Anything asked for sooner loads when it is asked for.
void TGameShell::LoadNextAfterFirstFrame()
{
    if (TFontRegistry::Instance()->LoadNext()) return;
    ResourceList_t* preload = GetResourceList();
    if (preload && preload->IsLoading() && preload->LoadNext()) return;
    mLoadsDone = true;
}

void TGameShell::UpdateWindows(float step)
{
    TMyWindowManager::Instance()->Update(step);
}

void TGameShell::Draw()
{
    ++mFramesDrawn;
    TMyWindowManager::Instance()->Draw();
    TGameCursors::Instance()->Draw();  // over everything
}

void TGameShell::ReleaseServices()
{
    TMyMessageManager::Destroy();
    ResourceList_t::Delete();
    TGameCursors::Destroy();
    TTermins::Release();
    FreeRewards();
    TEffectorsFactory::Destroy();
    TObjectFactory::Destroy();
    TRoomFactory::Destroy();
    DifficultyRanges_t::Destroy();
    OverColors_t::Free();
    TFontRegistry::Destroy();      // windows keep their font pointers but draw no more
    TMyMessageManager::Destroy();  // again, in case a destructor above made one anew
    TMyTutorialWindow::Destroy();  // not auto-deleted: it lives between tips
    TMyWindowManager::Destroy();
    SetBoardScreens(nullptr);
    TBoardMahjong::Destroy();     // after the windows that held its controls, before the sound it plays
    DestroyTrajectoryStore();     // the scenes' movers pointed into it
    TTilesetRegistry::Destroy();  // no window shows a preview any more
    ReleaseFontGlyphPool();       // the last text drawn still holds its atlases
    if (TLevelCatalogue* catalogue = TLevelCatalogue::Existing()) catalogue->FreeFrameTextures();
    ReportUnfreedTextures();
    ReleaseAllTextures();  // before the renderer goes
}

void TGameShell::ReleaseAudio()
{
    DestroySoundManager();
    // The stages' sound lists went with the sound manager; the catalogue must not bring it back.
    TLevelCatalogue::Destroy();
}

void TGameShell::OnRenderTargetsReset()
{
    TMyWindowManager::Instance()->OnRenderTargetsReset();
}

void TGameShell::ApplyVolumes(float music, float sound, float voice)
{
    TSoundManager* sounds = GetSoundManager();
    sounds->SetMusicVolume(music);
    sounds->SetSoundVolume(0, sound);
    sounds->SetSoundVolume(1, voice);
}

void TGameShell::OnScoreTotalChanged(int32_t total)
{
    gRewardStats.mTotalScore = total;
}
