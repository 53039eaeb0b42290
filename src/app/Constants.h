// Keys and names that several units compare against: a writer and a reader must use one text.
// Compared exactly and case-sensitively.
#pragma once

// Player-profile property keys.
inline constexpr char kPropShowingInteractiveHelp[] = "ShowingInteractiveHelp";
inline constexpr char kPropIHelpShown[] = "IHelpShown";
inline constexpr char kPropNewGame[] = "NewGame";
// Values of kPropIHelpShown that the scenes write: the first pocket shown, the first room entered.
inline constexpr char kHelpWasShowPocket[] = "WAS_SHOW_POCKET";
inline constexpr char kHelpWasEnterRoom[] = "WAS_ENTER_ROOM";

// Files.
inline constexpr char kSettingsFileName[] = "user:settings.dat";
inline constexpr char kLogFileName[] = "log.txt";
inline constexpr char kSplashJpg[] = "branding/splash1.jpg";
inline constexpr char kSplashPng[] = "branding/splash1.png";
inline constexpr char kFaderTexture[] = "textures/gui/sh1";

// Tutorial tips of the board and of the stage map.
inline constexpr char kTipChangeColor[] = "TipChangeColor";
inline constexpr char kTipMoveToPaint[] = "TipMoveToPaint";
inline constexpr char kTipChangeScale[] = "TipChangeScale";
inline constexpr char kTipChangeBackColor[] = "TipChangeBackColor";
inline constexpr char kTipFillAllToComplete[] = "TipFillAllToComplete";
inline constexpr char kTipScaleFit[] = "TipScaleFit";
inline constexpr char kTipUseArrowsToScroll[] = "TipUseArrowsToScroll";
inline constexpr char kTipUseRightMouse[] = "TipUseRightMouse";
inline constexpr char kTipDoubleToFill[] = "TipDoubleToFill";
inline constexpr char kTipMapClickToPlay[] = "TipMapClickToPlay";
inline constexpr char kTipMapClickToNextStage[] = "TipMapClickToNextStage";
inline constexpr char kTipMapLockedCities[] = "TipMapLockedCities";

// Names the scene engine compares against.
inline constexpr char kSceneFlagT[] = "T";
inline constexpr char kSceneFlagPD[] = "PD";
inline constexpr char kSceneFlagPH[] = "PH";
inline constexpr char kSceneFlagHO[] = "HO";
inline constexpr char kSceneFlagGSD[] = "GSD";
inline constexpr char kSceneShowGhostsHint[] = "ShowGhostsHint";
inline constexpr char kCollectionItemCatch[] = "collection_item_catch";

// The marker object of a timed draw list.
inline constexpr char kDrawListMarker[] = "909090";
