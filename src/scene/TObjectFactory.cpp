/*
 * Turns the text key of a scene object into a new instance of the class paired with it. One
 * constant table joins each key to a small function that allocates its class, and both methods
 * read it: Create walks it until a key equals the request and calls the paired function, while
 * GetKeys copies the keys out. Nothing here changes between calls, so they need no order and one
 * answer never depends on an earlier one. Two keys may lead to the same class, so the class of an
 * object does not tell which key made it.
 */
#include "scene/TObjectFactory.h"

#include <iterator>

#include "scene/objects/TActivateCounter.h"
#include "scene/objects/TAnimFileObject.h"
#include "scene/objects/TAnimObject.h"
#include "scene/objects/TArcMoverObject.h"
#include "scene/objects/TAsterixObject.h"
#include "scene/objects/TBalanceObject.h"
#include "scene/objects/TBallShooterObject.h"
#include "scene/objects/TBlendingObject.h"
#include "scene/objects/TBringToTopObject.h"
#include "scene/objects/TButtonSequenceControlObject.h"
#include "scene/objects/TCadrItemsObject.h"
#include "scene/objects/TCadrObject.h"
#include "scene/objects/TCaseLockObject.h"
#include "scene/objects/TChangeOnActivateObject.h"
#include "scene/objects/TChangeOnActivateParentObject.h"
#include "scene/objects/TChangeOnClickObject.h"
#include "scene/objects/TChangeOnClickParentObject.h"
#include "scene/objects/TClickButtonObject.h"
#include "scene/objects/TClockArrowObject.h"
#include "scene/objects/TClockObject.h"
#include "scene/objects/TCloudsObject.h"
#include "scene/objects/TCollectionItemObject.h"
#include "scene/objects/TConjunctWeightObject.h"
#include "scene/objects/TConjunctWeightParentObject.h"
#include "scene/objects/TDelayLoopsSoundObject.h"
#include "scene/objects/TDialogObject.h"
#include "scene/objects/TDoubleHOCadrObject.h"
#include "scene/objects/TDoubleMorphingObject.h"
#include "scene/objects/TDoubleScoreObject.h"
#include "scene/objects/TDragSliderObject.h"
#include "scene/objects/TFinderMoverObject.h"
#include "scene/objects/TFinishVideoWrapperObject.h"
#include "scene/objects/TFocuserObject.h"
#include "scene/objects/TFoudedGroupObject.h"
#include "scene/objects/TGhostObject.h"
#include "scene/objects/TGroupObject.h"
#include "scene/objects/TGunBallObject.h"
#include "scene/objects/THiddenObject.h"
#include "scene/objects/TInfraredObject.h"
#include "scene/objects/TLCBResetOnUnlockObject.h"
#include "scene/objects/TLabyrinthObject.h"
#include "scene/objects/TLightCheckButtonObject.h"
#include "scene/objects/TLightObject.h"
#include "scene/objects/TLimitedArrowObject.h"
#include "scene/objects/TLineMovingAnimObject.h"
#include "scene/objects/TMapObject.h"
#include "scene/objects/TMorphingObject.h"
#include "scene/objects/TMorphingObject2.h"
#include "scene/objects/TMouseEnterObject.h"
#include "scene/objects/TMouseEventsGroup.h"
#include "scene/objects/TMoverObject.h"
#include "scene/objects/TMovingClockArrowObject.h"
#include "scene/objects/TMultyToolObject.h"
#include "scene/objects/TNoteCollectionItemObject.h"
#include "scene/objects/TNoteCollectionObject.h"
#include "scene/objects/TParticleObject.h"
#include "scene/objects/TPlacesHandleObject.h"
#include "scene/objects/TPlacesItemsHandleObject.h"
#include "scene/objects/TPlacesItemsObject.h"
#include "scene/objects/TPlacesObject.h"
#include "scene/objects/TRotatorObject.h"
#include "scene/objects/TShapeObject.h"
#include "scene/objects/TShowSequenceObject.h"
#include "scene/objects/TShutterObject.h"
#include "scene/objects/TSlideImageRotator.h"
#include "scene/objects/TSliderObject.h"
#include "scene/objects/TSoundObject.h"
#include "scene/objects/TSpinnerEchoObject.h"
#include "scene/objects/TSpinnerObject.h"
#include "scene/objects/TSpinnerSequenceObject.h"
#include "scene/objects/TSpringedObject.h"
#include "scene/objects/TSwitcherObject.h"
#include "scene/objects/TTagObject.h"
#include "scene/objects/TTargetObject.h"
#include "scene/objects/TTextInfoObject.h"
#include "scene/objects/TTextInfoSwitchImageObject.h"
#include "scene/objects/TTextObject.h"
#include "scene/objects/TTimerObject.h"
#include "scene/objects/TTransparentObject.h"
#include "scene/objects/TUDFlexibleObject.h"
#include "scene/objects/TUVObject.h"
#include "scene/objects/TUVSpinObject.h"
#include "scene/objects/TVideoObject.h"
#include "scene/objects/TWeightPartObject.h"
#include "scene/objects/TWeightSystemObject.h"
#include "scene/objects/TrajectoryMoverCadrImage2Object.h"

namespace {
// The address of a constructor cannot be taken, so each class in the table gets a function of one
// common type in its place. T must be a complete class that derives from TObject and can be built
// without arguments; a class that breaks this stops the build. That is why the full header of
// every class in the table is included, where a forward declaration would not do.
template <class T> TObject* Make()
{
    return new T();
}

// A row holds two plain pointers and needs no set-up at run time, so the constexpr table is ready
// before any other code runs, even the constructors of static objects. A new kind of object takes
// an include, a row and a higher kKeyCount.
struct ObjectKind_t {
    // Points to a string literal, which lives as long as the program, so no row has to own or free
    // its text. It must not be null, because Create compares it with a std::string and GetKeys
    // builds one from it.
    const char* mKey;
    TObject* (*mMake)();
};

// Compared in this order, exactly and case-sensitively; the first equal key decides.
constexpr ObjectKind_t kObjectKinds[] = {
    {"switcher", &Make<TSwitcherObject>},
    {"hidden", &Make<THiddenObject>},
    {"mover", &Make<TMoverObject>},
    {"arc_mover", &Make<TArcMoverObject>},
    {"shutter_object", &Make<TShutterObject>},
    {"multytool", &Make<TMultyToolObject>},
    {"particle", &Make<TParticleObject>},
    {"cloud", &Make<TCloudsObject>},
    {"animlinemover", &Make<TLineMovingAnimObject>},
    {"anim", &Make<TAnimObject>},
    {"cadrobj", &Make<TCadrObject>},
    {"cadritemsobj", &Make<TCadrItemsObject>},
    {"udflex", &Make<TUDFlexibleObject>},
    {"tag_object", &Make<TTagObject>},
    {"labyrinth_object", &Make<TLabyrinthObject>},
    {"balance_object", &Make<TBalanceObject>},
    {"places_object", &Make<TPlacesObject>},
    {"places_handle_object", &Make<TPlacesHandleObject>},
    {"places_handle_object2", &Make<TPlacesHandleObject>},
    {"placesitems_object", &Make<TPlacesItemsObject>},
    {"placesitems_handle_object", &Make<TPlacesItemsHandleObject>},
    {"placesitems_handle_object2", &Make<TPlacesItemsHandleObject>},
    {"ball_shooter_object", &Make<TBallShooterObject>},
    {"asterix", &Make<TAsterixObject>},
    {"gun_ball", &Make<TGunBallObject>},
    {"moving_clock_arrow", &Make<TMovingClockArrowObject>},
    {"button_seq_control", &Make<TButtonSequenceControlObject>},
    {"light_checkbutton", &Make<TLightCheckButtonObject>},
    {"light_checkbutton2", &Make<TLCBResetOnUnlockObject>},
    {"slider", &Make<TSliderObject>},
    {"dragslider", &Make<TDragSliderObject>},
    {"springedobj", &Make<TSpringedObject>},
    {"timer", &Make<TTimerObject>},
    {"shape", &Make<TShapeObject>},
    {"focuser", &Make<TFocuserObject>},
    {"ghost", &Make<TGhostObject>},
    {"infrared", &Make<TInfraredObject>},
    {"clockarrow", &Make<TClockArrowObject>},
    {"limitedarrow", &Make<TLimitedArrowObject>},
    {"clock", &Make<TClockObject>},
    {"video", &Make<TVideoObject>},
    {"animfile", &Make<TAnimFileObject>},
    {"transp", &Make<TTransparentObject>},
    {"bring_to_top", &Make<TBringToTopObject>},
    {"group", &Make<TGroupObject>},
    {"fgroup", &Make<TFoudedGroupObject>},
    {"slide_rotator", &Make<TSlideImageRotator>},
    {"case_lock", &Make<TCaseLockObject>},
    {"rotator", &Make<TRotatorObject>},
    {"counter", &Make<TActivateCounter>},
    {"textinfo", &Make<TTextInfoObject>},
    {"textinfoswitch", &Make<TTextInfoSwitchImageObject>},
    {"morph_obj", &Make<TMorphingObject>},
    {"double_morph_obj", &Make<TDoubleMorphingObject>},
    {"morph_obj2", &Make<TMorphingObject2>},
    {"map_obj", &Make<TMapObject>},
    {"sound_obj", &Make<TSoundObject>},
    {"me_group", &Make<TMouseEventsGroup>},
    {"dialog_obj", &Make<TDialogObject>},
    {"uv_obj", &Make<TUVObject>},
    {"uvspin_obj", &Make<TUVSpinObject>},
    {"light_obj", &Make<TLightObject>},
    {"fading_video", &Make<TLightObject>},
    {"delay_loops_sound", &Make<TDelayLoopsSoundObject>},
    {"blending_obj", &Make<TBlendingObject>},
    {"collection_item", &Make<TCollectionItemObject>},
    {"note_collection", &Make<TNoteCollectionObject>},
    {"note_collection_item", &Make<TNoteCollectionItemObject>},
    {"doublescore", &Make<TDoubleScoreObject>},
    {"doublescorecounter", &Make<TDoubleHOCadrObject>},
    {"text_obj", &Make<TTextObject>},
    {"change_on_click", &Make<TChangeOnClickObject>},
    {"change_on_clickp", &Make<TChangeOnClickParentObject>},
    {"spinner", &Make<TSpinnerObject>},
    {"spinner_seq", &Make<TSpinnerSequenceObject>},
    {"spinner_echo", &Make<TSpinnerEchoObject>},
    {"click_button", &Make<TClickButtonObject>},
    {"change_on_activate", &Make<TChangeOnActivateObject>},
    {"change_on_activatep", &Make<TChangeOnActivateParentObject>},
    {"finish_video_wrapper", &Make<TFinishVideoWrapperObject>},
    {"conjunct_weight", &Make<TConjunctWeightObject>},
    {"conjunct_weightp", &Make<TConjunctWeightParentObject>},
    {"weight_system", &Make<TWeightSystemObject>},
    {"weight_part", &Make<TWeightPartObject>},
    {"seq_show", &Make<TShowSequenceObject>},
    {"finder_mover", &Make<TFinderMoverObject>},
    {"mouse_enter", &Make<TMouseEnterObject>},
    {"target", &Make<TTargetObject>},
    {"trajectorymovercadr2", &Make<TrajectoryMoverCadrImage2Object>},
};
// The array takes its length from its rows, so a row added or removed without a matching change to
// kKeyCount stops the build. Rows are counted, not classes: places_handle_object and
// places_handle_object2 count as two although they make the same class. Two rows with the same key
// would pass this check, and the later one would never be reached.
static_assert(std::size(kObjectKinds) == TObjectFactory::kKeyCount);
}  // namespace

// Nothing is cached, so asking for "timer" twice gives two separate TTimerObject instances.
TObject* TObjectFactory::Create(const std::string& typeKey)
{
    // Answered before the search because no row has an empty key and the loop would end in null.
    // An object with no type thus stays distinct from one whose type is unknown.
    if (typeKey.empty()) return new TObject();
    // A std::string compared with a C string compares the whole text, so a key that merely begins
    // like another does not match: "animfile" passes the rows "animlinemover" and "anim" and stops
    // at its own. The rows can therefore stand in any order as long as no key occurs twice.
    for (const ObjectKind_t& kind : kObjectKinds)
        if (typeKey == kind.mKey) return kind.mMake();
    // Nothing has been allocated or logged by now, so the caller has to test the result before
    // using it, and has to report the unknown key itself if that is wanted.
    return nullptr;
}

// Reading the table that Create searches keeps the list from drifting away from what Create
// accepts. The empty key is the one accepted value missing here, as it has no row.
std::vector<std::string> TObjectFactory::GetKeys()
{
    std::vector<std::string> keys;
    // Each literal is copied into its own string, so the caller may sort or change the list
    // without touching the table.
    for (const ObjectKind_t& kind : kObjectKinds) keys.push_back(kind.mKey);
    return keys;
}
