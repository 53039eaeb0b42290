#include "scene/TObjectFactory.h"

#include <iterator>

#include "app/TLog.h"
#include "scene/objects/TAnimObject.h"
#include "scene/objects/TArcMoverObject.h"
#include "scene/objects/TAsterixObject.h"
#include "scene/objects/TBlendingObject.h"
#include "scene/objects/TCadrItemsObject.h"
#include "scene/objects/TCadrObject.h"
#include "scene/objects/TCloudsObject.h"
#include "scene/objects/TDelayLoopsSoundObject.h"
#include "scene/objects/TDialogObject.h"
#include "scene/objects/TDoubleHOCadrObject.h"
#include "scene/objects/TDoubleMorphingObject.h"
#include "scene/objects/TDoubleScoreObject.h"
#include "scene/objects/TFinishVideoWrapperObject.h"
#include "scene/objects/TFocuserObject.h"
#include "scene/objects/THiddenObject.h"
#include "scene/objects/TLightObject.h"
#include "scene/objects/TLineMovingAnimObject.h"
#include "scene/objects/TMorphingObject.h"
#include "scene/objects/TMorphingObject2.h"
#include "scene/objects/TMoverObject.h"
#include "scene/objects/TMovingClockArrowObject.h"
#include "scene/objects/TParticleObject.h"
#include "scene/objects/TRotatorObject.h"
#include "scene/objects/TShowSequenceObject.h"
#include "scene/objects/TShutterObject.h"
#include "scene/objects/TSoundObject.h"
#include "scene/objects/TSwitcherObject.h"
#include "scene/objects/TTargetObject.h"
#include "scene/objects/TTextInfoObject.h"
#include "scene/objects/TTimerObject.h"
#include "scene/objects/TUDFlexibleObject.h"
#include "scene/objects/TUVObject.h"
#include "scene/objects/TUVSpinObject.h"
#include "scene/objects/TVideoObject.h"
#include "scene/objects/TrajectoryMoverCadrImage2Object.h"

namespace {
template <class T> TObject* Make()
{
    return new T();
}

struct ObjectKind_t {
    const char* mKey;
    TObject* (*mMake)();  // null: the class is not in the game yet
};

// Compared in this order, exactly and case-sensitively; the first equal key decides.
constexpr ObjectKind_t kObjectKinds[] = {
    {"switcher", &Make<TSwitcherObject>},
    {"hidden", &Make<THiddenObject>},
    {"mover", &Make<TMoverObject>},
    {"arc_mover", &Make<TArcMoverObject>},
    {"shutter_object", &Make<TShutterObject>},
    {"multytool", nullptr},
    {"particle", &Make<TParticleObject>},
    {"cloud", &Make<TCloudsObject>},
    {"animlinemover", &Make<TLineMovingAnimObject>},
    {"anim", &Make<TAnimObject>},
    {"cadrobj", &Make<TCadrObject>},
    {"cadritemsobj", &Make<TCadrItemsObject>},
    {"udflex", &Make<TUDFlexibleObject>},
    {"tag_object", nullptr},
    {"labyrinth_object", nullptr},
    {"balance_object", nullptr},
    {"places_object", nullptr},
    {"places_handle_object", nullptr},
    {"places_handle_object2", nullptr},
    {"placesitems_object", nullptr},
    {"placesitems_handle_object", nullptr},
    {"placesitems_handle_object2", nullptr},
    {"ball_shooter_object", nullptr},
    {"asterix", &Make<TAsterixObject>},
    {"gun_ball", nullptr},
    {"moving_clock_arrow", &Make<TMovingClockArrowObject>},
    {"button_seq_control", nullptr},
    {"light_checkbutton", nullptr},
    {"light_checkbutton2", nullptr},
    {"slider", nullptr},
    {"dragslider", nullptr},
    {"springedobj", nullptr},
    {"timer", &Make<TTimerObject>},
    {"shape", nullptr},
    {"focuser", &Make<TFocuserObject>},
    {"ghost", nullptr},
    {"infrared", nullptr},
    {"clockarrow", nullptr},
    {"limitedarrow", nullptr},
    {"clock", nullptr},
    {"video", &Make<TVideoObject>},
    {"animfile", nullptr},
    {"transp", nullptr},
    {"bring_to_top", nullptr},
    {"group", nullptr},
    {"fgroup", nullptr},
    {"slide_rotator", nullptr},
    {"case_lock", nullptr},
    {"rotator", &Make<TRotatorObject>},
    {"counter", nullptr},
    {"textinfo", &Make<TTextInfoObject>},
    {"textinfoswitch", nullptr},
    {"morph_obj", &Make<TMorphingObject>},
    {"double_morph_obj", &Make<TDoubleMorphingObject>},
    {"morph_obj2", &Make<TMorphingObject2>},
    {"map_obj", nullptr},
    {"sound_obj", &Make<TSoundObject>},
    {"me_group", nullptr},
    {"dialog_obj", &Make<TDialogObject>},
    {"uv_obj", &Make<TUVObject>},
    {"uvspin_obj", &Make<TUVSpinObject>},
    {"light_obj", &Make<TLightObject>},
    {"fading_video", &Make<TLightObject>},
    {"delay_loops_sound", &Make<TDelayLoopsSoundObject>},
    {"blending_obj", &Make<TBlendingObject>},
    {"collection_item", nullptr},
    {"note_collection", nullptr},
    {"note_collection_item", nullptr},
    {"doublescore", &Make<TDoubleScoreObject>},
    {"doublescorecounter", &Make<TDoubleHOCadrObject>},
    {"text_obj", nullptr},
    {"change_on_click", nullptr},
    {"change_on_clickp", nullptr},
    {"spinner", nullptr},
    {"spinner_seq", nullptr},
    {"spinner_echo", nullptr},
    {"click_button", nullptr},
    {"change_on_activate", nullptr},
    {"change_on_activatep", nullptr},
    {"finish_video_wrapper", &Make<TFinishVideoWrapperObject>},
    {"conjunct_weight", nullptr},
    {"conjunct_weightp", nullptr},
    {"weight_system", nullptr},
    {"weight_part", nullptr},
    {"seq_show", &Make<TShowSequenceObject>},
    {"finder_mover", nullptr},
    {"mouse_enter", nullptr},
    {"target", &Make<TTargetObject>},
    {"trajectorymovercadr2", &Make<TrajectoryMoverCadrImage2Object>},
};
static_assert(std::size(kObjectKinds) == TObjectFactory::kKeyCount);
}  // namespace

TObject* TObjectFactory::Create(const std::string& typeKey)
{
    if (typeKey.empty()) return new TObject();
    for (const ObjectKind_t& kind : kObjectKinds) {
        if (typeKey != kind.mKey) continue;
        if (kind.mMake) return kind.mMake();
        TLog::Instance()->Write("scene object type \"%s\" is not in this game yet", typeKey.c_str());
        return nullptr;
    }
    return nullptr;
}

std::vector<std::string> TObjectFactory::GetKeys()
{
    std::vector<std::string> keys;
    for (const ObjectKind_t& kind : kObjectKinds) keys.push_back(kind.mKey);
    return keys;
}
