// The object factory: every type key of a scene file, the class it makes and that class's type id;
// and the two small objects it makes today, the sound object and the dialog object.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "SceneTestSupport.h"
#include "TSoundTest.h"
#include "app/TBufferBin.h"
#include "media/TSoundManager.h"
#include "scene/TObjectFactory.h"
#include "scene/TRoom.h"
#include "scene/TRoomFactory.h"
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
// One row of the key table: the text given to the factory and the id that the made object must
// answer from GetType(). Rows with -1 are keys the factory has to refuse.
struct KindCase {
    const char* key;
    int32_t typeId;  // -1: no object
};

class ObjectFactoryKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(ObjectFactoryKindTest, MakesTheClassOfItsKey)
{
    const KindCase& c = GetParam();
    // CreateObject() hands over a raw pointer that the caller must delete, so it goes straight
    // into a unique_ptr. For an unknown key it is null, which the unique_ptr holds without harm.
    std::unique_ptr<TObject> object(TObjectFactory::CreateObject(c.key));
    // Every negative value is read as "no object", so this table works only for kinds whose type
    // id is 0 or more. Returning here also keeps the refused keys away from the GetType() call
    // below.
    if (c.typeId < 0) {
        EXPECT_EQ(object, nullptr) << "'" << c.key << "'";
        return;
    }
    // ASSERT and not EXPECT: a key that makes nothing has to end the case before the null pointer
    // is used.
    ASSERT_NE(object, nullptr) << "'" << c.key << "'";
    // The id alone does not prove the class. "group" and "fgroup" both answer
    // TGroupObject::kTypeId, and "multytool" answers 0 just like the empty key; the class table
    // further down tells such pairs apart.
    EXPECT_EQ(object->GetType(), c.typeId) << "'" << c.key << "'";
}

// One case a line: kinds added side by side merge line by line.
// clang-format off
const KindCase kKindCases[] = {
    KindCase{"", 0},
    KindCase{"sound_obj", TSoundObject::kTypeId},
    KindCase{"dialog_obj", TDialogObject::kTypeId},
    KindCase{"transp", TTransparentObject::kTypeId},
    KindCase{"group", TGroupObject::kTypeId},
    KindCase{"fgroup", TGroupObject::kTypeId},
    KindCase{"bring_to_top", TBringToTopObject::kTypeId},
    KindCase{"me_group", TMouseEventsGroup::kTypeId},
    KindCase{"animfile", TAnimFileObject::kTypeId},
    KindCase{"shape", TShapeObject::kTypeId},
    KindCase{"mouse_enter", TMouseEnterObject::kTypeId},
    KindCase{"slider", TSliderObject::kTypeId},
    KindCase{"dragslider", TDragSliderObject::kTypeId},
    KindCase{"springedobj", TSpringedObject::kTypeId},
    KindCase{"spinner", TSpinnerObject::kTypeId},
    KindCase{"spinner_seq", TSpinnerSequenceObject::kTypeId},
    KindCase{"spinner_echo", TSpinnerEchoObject::kTypeId},
    KindCase{"light_checkbutton", TLightCheckButtonObject::kTypeId},
    KindCase{"light_checkbutton2", TLCBResetOnUnlockObject::kTypeId},
    KindCase{"click_button", TClickButtonObject::kTypeId},
    KindCase{"clockarrow", TClockArrowObject::kTypeId},
    KindCase{"limitedarrow", TLimitedArrowObject::kTypeId},
    KindCase{"clock", TClockObject::kTypeId},
    KindCase{"text_obj", TTextObject::kTypeId},
    KindCase{"textinfoswitch", TTextInfoSwitchImageObject::kTypeId},
    KindCase{"finder_mover", 0},  // a mover answers its base's id
    KindCase{"labyrinth_object", TLabyrinthObject::kTypeId},
    KindCase{"tag_object", TTagObject::kTypeId},
    KindCase{"ball_shooter_object", TBallShooterObject::kTypeId},
    KindCase{"gun_ball", TGunBallObject::kTypeId},
    KindCase{"multytool", 0},
    KindCase{"weight_system", TWeightSystemObject::kTypeId},
    KindCase{"weight_part", TWeightPartObject::kTypeId},
    KindCase{"counter", TActivateCounter::kTypeId},
    KindCase{"button_seq_control", TButtonSequenceControlObject::kTypeId},
    KindCase{"slide_rotator", TSlideImageRotator::kTypeId},
    KindCase{"case_lock", TCaseLockObject::kTypeId},
    KindCase{"change_on_click", TChangeOnClickObject::kTypeId},
    KindCase{"change_on_clickp", TChangeOnClickParentObject::kTypeId},
    KindCase{"change_on_activate", TChangeOnActivateObject::kTypeId},
    KindCase{"change_on_activatep", TChangeOnActivateParentObject::kTypeId},
    KindCase{"conjunct_weight", TConjunctWeightObject::kTypeId},
    KindCase{"conjunct_weightp", TConjunctWeightParentObject::kTypeId},
    KindCase{"balance_object", TBalanceObject::kTypeId},
    KindCase{"places_object", TPlacesObject::kTypeId},
    KindCase{"places_handle_object", TPlacesHandleObject::kTypeId},
    KindCase{"places_handle_object2", TPlacesHandleObject::kTypeId},
    KindCase{"placesitems_object", TPlacesItemsObject::kTypeId},
    KindCase{"placesitems_handle_object", TPlacesItemsHandleObject::kTypeId},
    KindCase{"placesitems_handle_object2", TPlacesItemsHandleObject::kTypeId},
    KindCase{"collection_item", TCollectionItemObject::kTypeId},
    KindCase{"note_collection", TNoteCollectionObject::kTypeId},
    KindCase{"note_collection_item", TNoteCollectionItemObject::kTypeId},
    KindCase{"map_obj", TMapObject::kTypeId},
    KindCase{"video", TVideoObject::kTypeId},
    KindCase{"finish_video_wrapper", TFinishVideoWrapperObject::kTypeId},
    KindCase{"ghost", TGhostObject::kTypeId},
    KindCase{"infrared", TInfraredObject::kTypeId},
    KindCase{"Sound_obj", -1},  // keys are case-sensitive
    KindCase{"Anim", -1},
    KindCase{"sound_obj ", -1},
    KindCase{"no_such_kind", -1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Keys, ObjectFactoryKindTest, ::testing::ValuesIn(kKindCases), [](const auto& info) {
    // Test names may not be empty and may hold only letters, digits and underscores. The first
    // row, with the key "", becomes "empty_0", and "sound_obj" becomes "sound_obj_1".
    std::string name = info.param.key[0] ? info.param.key : "empty";
    // Walks by reference so that the name itself is changed. The cast matters because isalnum() is
    // undefined for a negative char. An underscore is replaced by itself, and the trailing space
    // of "sound_obj " turns into one.
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    // The row index keeps the names unique even if two keys become the same text after the
    // replacement, which the test framework would not accept.
    return name + "_" + std::to_string(info.index);
});

// Checks the list of keys itself and makes no objects: its length, its two ends, the order of one
// sensitive pair and the absence of duplicates. A new key has to be counted in kKeyCount, and one
// added at either end changes the expected front or back.
TEST(ObjectFactoryTest, KnowsEveryKeyOnceInItsCompareOrder)
{
    const std::vector<std::string> keys = TObjectFactory::GetKeys();
    // Stops the test on a wrong length, so front() and back() below are not called on an empty
    // list.
    ASSERT_EQ(keys.size(), TObjectFactory::kKeyCount);
    EXPECT_EQ(keys.front(), "switcher");
    EXPECT_EQ(keys.back(), "trajectorymovercadr2");
    // "anim" comes after "animlinemover", so neither key can shadow the other.
    const auto anim = std::find(keys.begin(), keys.end(), "anim");
    const auto animLine = std::find(keys.begin(), keys.end(), "animlinemover");
    // Both iterators point into the same vector, so "less than" means "earlier in the list". Were
    // "animlinemover" missing, find() would give end(), which is not before any position, and the
    // check would fail.
    EXPECT_LT(animLine, anim);
    // Sorting is done on a copy, since the original order is what the checks above are about. It
    // brings equal keys next to each other, which is needed because adjacent_find() compares
    // neighbours only.
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a key listed twice";
}

// Pairs a key with the exact class it must make. The class is held as a pointer because type_info
// cannot be copied; the object that typeid refers to lasts until the program ends, so the pointer
// stays valid.
struct KeyClass {
    const char* key;
    const std::type_info* type;
};

// Every key, with the class it must make: a row of the factory pointing at a wrong class is caught
// here even where two classes answer the same type id.
// clang-format off
const KeyClass kClassOfEveryKey[] = {
    KeyClass{"switcher", &typeid(TSwitcherObject)},
    KeyClass{"hidden", &typeid(THiddenObject)},
    KeyClass{"mover", &typeid(TMoverObject)},
    KeyClass{"arc_mover", &typeid(TArcMoverObject)},
    KeyClass{"shutter_object", &typeid(TShutterObject)},
    KeyClass{"multytool", &typeid(TMultyToolObject)},
    KeyClass{"particle", &typeid(TParticleObject)},
    KeyClass{"cloud", &typeid(TCloudsObject)},
    KeyClass{"animlinemover", &typeid(TLineMovingAnimObject)},
    KeyClass{"anim", &typeid(TAnimObject)},
    KeyClass{"cadrobj", &typeid(TCadrObject)},
    KeyClass{"cadritemsobj", &typeid(TCadrItemsObject)},
    KeyClass{"udflex", &typeid(TUDFlexibleObject)},
    KeyClass{"tag_object", &typeid(TTagObject)},
    KeyClass{"labyrinth_object", &typeid(TLabyrinthObject)},
    KeyClass{"balance_object", &typeid(TBalanceObject)},
    KeyClass{"places_object", &typeid(TPlacesObject)},
    KeyClass{"places_handle_object", &typeid(TPlacesHandleObject)},
    KeyClass{"places_handle_object2", &typeid(TPlacesHandleObject)},
    KeyClass{"placesitems_object", &typeid(TPlacesItemsObject)},
    KeyClass{"placesitems_handle_object", &typeid(TPlacesItemsHandleObject)},
    KeyClass{"placesitems_handle_object2", &typeid(TPlacesItemsHandleObject)},
    KeyClass{"ball_shooter_object", &typeid(TBallShooterObject)},
    KeyClass{"asterix", &typeid(TAsterixObject)},
    KeyClass{"gun_ball", &typeid(TGunBallObject)},
    KeyClass{"moving_clock_arrow", &typeid(TMovingClockArrowObject)},
    KeyClass{"button_seq_control", &typeid(TButtonSequenceControlObject)},
    KeyClass{"light_checkbutton", &typeid(TLightCheckButtonObject)},
    KeyClass{"light_checkbutton2", &typeid(TLCBResetOnUnlockObject)},
    KeyClass{"slider", &typeid(TSliderObject)},
    KeyClass{"dragslider", &typeid(TDragSliderObject)},
    KeyClass{"springedobj", &typeid(TSpringedObject)},
    KeyClass{"timer", &typeid(TTimerObject)},
    KeyClass{"shape", &typeid(TShapeObject)},
    KeyClass{"focuser", &typeid(TFocuserObject)},
    KeyClass{"ghost", &typeid(TGhostObject)},
    KeyClass{"infrared", &typeid(TInfraredObject)},
    KeyClass{"clockarrow", &typeid(TClockArrowObject)},
    KeyClass{"limitedarrow", &typeid(TLimitedArrowObject)},
    KeyClass{"clock", &typeid(TClockObject)},
    KeyClass{"video", &typeid(TVideoObject)},
    KeyClass{"animfile", &typeid(TAnimFileObject)},
    KeyClass{"transp", &typeid(TTransparentObject)},
    KeyClass{"bring_to_top", &typeid(TBringToTopObject)},
    KeyClass{"group", &typeid(TGroupObject)},
    KeyClass{"fgroup", &typeid(TFoudedGroupObject)},
    KeyClass{"slide_rotator", &typeid(TSlideImageRotator)},
    KeyClass{"case_lock", &typeid(TCaseLockObject)},
    KeyClass{"rotator", &typeid(TRotatorObject)},
    KeyClass{"counter", &typeid(TActivateCounter)},
    KeyClass{"textinfo", &typeid(TTextInfoObject)},
    KeyClass{"textinfoswitch", &typeid(TTextInfoSwitchImageObject)},
    KeyClass{"morph_obj", &typeid(TMorphingObject)},
    KeyClass{"double_morph_obj", &typeid(TDoubleMorphingObject)},
    KeyClass{"morph_obj2", &typeid(TMorphingObject2)},
    KeyClass{"map_obj", &typeid(TMapObject)},
    KeyClass{"sound_obj", &typeid(TSoundObject)},
    KeyClass{"me_group", &typeid(TMouseEventsGroup)},
    KeyClass{"dialog_obj", &typeid(TDialogObject)},
    KeyClass{"uv_obj", &typeid(TUVObject)},
    KeyClass{"uvspin_obj", &typeid(TUVSpinObject)},
    KeyClass{"light_obj", &typeid(TLightObject)},
    KeyClass{"fading_video", &typeid(TLightObject)},
    KeyClass{"delay_loops_sound", &typeid(TDelayLoopsSoundObject)},
    KeyClass{"blending_obj", &typeid(TBlendingObject)},
    KeyClass{"collection_item", &typeid(TCollectionItemObject)},
    KeyClass{"note_collection", &typeid(TNoteCollectionObject)},
    KeyClass{"note_collection_item", &typeid(TNoteCollectionItemObject)},
    KeyClass{"doublescore", &typeid(TDoubleScoreObject)},
    KeyClass{"doublescorecounter", &typeid(TDoubleHOCadrObject)},
    KeyClass{"text_obj", &typeid(TTextObject)},
    KeyClass{"change_on_click", &typeid(TChangeOnClickObject)},
    KeyClass{"change_on_clickp", &typeid(TChangeOnClickParentObject)},
    KeyClass{"spinner", &typeid(TSpinnerObject)},
    KeyClass{"spinner_seq", &typeid(TSpinnerSequenceObject)},
    KeyClass{"spinner_echo", &typeid(TSpinnerEchoObject)},
    KeyClass{"click_button", &typeid(TClickButtonObject)},
    KeyClass{"change_on_activate", &typeid(TChangeOnActivateObject)},
    KeyClass{"change_on_activatep", &typeid(TChangeOnActivateParentObject)},
    KeyClass{"finish_video_wrapper", &typeid(TFinishVideoWrapperObject)},
    KeyClass{"conjunct_weight", &typeid(TConjunctWeightObject)},
    KeyClass{"conjunct_weightp", &typeid(TConjunctWeightParentObject)},
    KeyClass{"weight_system", &typeid(TWeightSystemObject)},
    KeyClass{"weight_part", &typeid(TWeightPartObject)},
    KeyClass{"seq_show", &typeid(TShowSequenceObject)},
    KeyClass{"finder_mover", &typeid(TFinderMoverObject)},
    KeyClass{"mouse_enter", &typeid(TMouseEnterObject)},
    KeyClass{"target", &typeid(TTargetObject)},
    KeyClass{"trajectorymovercadr2", &typeid(TrajectoryMoverCadrImage2Object)},
};
// clang-format on

TEST(ObjectFactoryTest, EveryKeyMakesItsOwnClass)
{
    const std::vector<std::string> keys = TObjectFactory::GetKeys();
    // Equal lengths together with the find() below make the two lists match one to one, as long as
    // neither holds a key twice. A key added to the factory without a row in the table fails here.
    ASSERT_EQ(std::size(kClassOfEveryKey), keys.size());
    for (const KeyClass& c : kClassOfEveryKey) {
        // Catches a misspelt row in the table. The lengths could still agree in that case, so the
        // size check alone would not notice it.
        EXPECT_NE(std::find(keys.begin(), keys.end(), c.key), keys.end()) << "'" << c.key << "'";
        std::unique_ptr<TObject> object(TObjectFactory::CreateObject(c.key));
        // The typeid below reads the object through the pointer, and on a null pointer it would
        // throw std::bad_typeid; a key that makes nothing has to stop the test before that.
        ASSERT_NE(object, nullptr) << "'" << c.key << "'";
        // Because the object is dereferenced, typeid gives its real class, not TObject. The match
        // is exact: "fgroup" must be a TFoudedGroupObject, and a plain TGroupObject would fail
        // although it answers the same type id. The type_info objects are compared by value, since
        // their addresses need not be equal for equal types.
        EXPECT_EQ(typeid(*object), *c.type) << "'" << c.key << "'";
    }
}

// Covers use of the static CreateObject() with no factory in place. Destroying the instance first
// makes the result independent of the tests that ran before and may have left one behind.
TEST(ObjectFactoryTest, MakesItselfWhenStartUpHasNot)
{
    TObjectFactory::Destroy();
    // Without this the test could pass on an old instance and would say nothing about the factory
    // making itself.
    ASSERT_EQ(TObjectFactory::Instance(), nullptr);
    std::unique_ptr<TObject> object(TObjectFactory::CreateObject("dialog_obj"));
    EXPECT_NE(object, nullptr);
    EXPECT_NE(TObjectFactory::Instance(), nullptr);
    // Leaves no instance for later tests, which get a new one on their next CreateObject(). The
    // dialog object is released only at the end of the scope, so it outlives the factory that made
    // it.
    TObjectFactory::Destroy();
}

TEST(RoomFactoryTest, MakesANewEmptyRoomEachTimeAndItselfWhenStartUpHasNot)
{
    TRoomFactory::Destroy();
    ASSERT_EQ(TRoomFactory::Instance(), nullptr);
    // The static call is made while no factory exists and has to produce both the factory and a
    // room. The second room then comes from Create() on that same instance, so both ways in are
    // covered.
    std::unique_ptr<TRoom> first(TRoomFactory::CreateRoom());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(TRoomFactory::Instance(), nullptr);
    std::unique_ptr<TRoom> second(TRoomFactory::Instance()->Create());
    ASSERT_NE(second, nullptr);
    // The first room is still alive at this point, so its address cannot have been reused and
    // different pointers do mean different rooms.
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(first->GetObjects().empty());
    // Asking for a factory while one exists must return that one. A second instance would leave
    // pointers obtained earlier referring to something other than Instance().
    EXPECT_EQ(TRoomFactory::MakeFactory(), TRoomFactory::Instance()) << "one factory";
    TRoomFactory::Destroy();
}

// The sound object's "id" names a sound of the manager.
class SoundObjectTest : public TSoundTest {
protected:
    // The order matters: the base fixture comes first, then the tone is written, and only then
    // does the manager load the entry that refers to it. The sound loops, so it should not end by
    // itself between two checks, and silence can be put down to the object.
    void SetUp() override
    {
        TSoundTest::SetUp();
        WriteTone("brook", kLong);
        LoadManager("<sound id='brook' name='sounds/brook' loop='1'/>");
    }
    // Builds the object as a scene would, from a key and an XML element. Its id is fixed to
    // "brook" to match the sound entry of SetUp(); extra attributes such as locked='1' are pasted
    // into the tag.
    std::unique_ptr<TObject> Make(const std::string& attributes)
    {
        TiXmlDocument document;
        document.Parse(("<object id='brook' " + attributes + "/>").c_str());
        std::unique_ptr<TObject> object(TObjectFactory::CreateObject("sound_obj"));
        // The document is local and is destroyed on return, together with the element passed here,
        // so the object is used by the tests only after its XML is gone.
        object->Load(document.RootElement(), "");
        return object;
    }
    // Asks the manager and not the object, so the tests see whether the sound really runs and not
    // what the object believes.
    bool Playing() { return GetSoundManager()->IsSoundPlaying("brook"); }
};

// An unlocked object ties its sound to the scene: showing starts it and hiding stops it, with no
// click or activation in between.
TEST_F(SoundObjectTest, RunsWhileItsSceneIsShown)
{
    std::unique_ptr<TObject> object = Make("");
    object->OnSceneShow();
    EXPECT_TRUE(Playing());
    object->OnSceneHide();
    EXPECT_FALSE(Playing());
}

TEST_F(SoundObjectTest, ALockedObjectIsSilentUntilUnlocked)
{
    std::unique_ptr<TObject> object = Make("locked='1'");
    object->OnSceneShow();
    EXPECT_FALSE(Playing());
    // No second OnSceneShow() follows, so the sound must start from Unlock() itself in a scene
    // that is already shown. Lock() is the reverse and stops it without the scene being hidden.
    object->Unlock();
    EXPECT_TRUE(Playing()) << "unlocking starts the sound at once";
    object->Lock();
    EXPECT_FALSE(Playing());
}

// A dialog object answers its scene's shows with a press of its own once activated.
class DialogObjectTest : public ::testing::Test {
protected:
    // Makes the class directly, not through the factory, so that tests can call ActivateNow() and
    // IsArmed() without a cast. The listener is attached after loading and is only borrowed: the
    // fixture owns it, and it outlives the objects held in a test body.
    std::unique_ptr<TDialogObject> Make(const std::string& attributes)
    {
        TiXmlDocument document;
        document.Parse(("<object id='talk' x='40' y='30' w='8' h='8' " + attributes + "/>").c_str());
        auto object = std::make_unique<TDialogObject>();
        object->Load(document.RootElement(), "");
        object->SetListener(&mListener);
        return object;
    }

    TRecordingListener mListener;
};

TEST_F(DialogObjectTest, RepeatsItsClickAtEveryShowUntilItsClicksAreSpent)
{
    // No picture: only the bounds test can take the repeated press.
    std::unique_ptr<TDialogObject> object = Make("maxclicks='2'");
    // Shown once before the activation as a control: if this recorded a click, the count of 2
    // below would not be due to the arming.
    object->OnSceneShow();
    EXPECT_TRUE(mListener.mClicked.empty()) << "not armed before its activation";
    object->ActivateNow();
    // There are more shows than clicks on purpose. With maxclicks='2' the first two shows each
    // give a click and the last two give none, so the count stops at 2 and not at 4.
    for (int show = 0; show < 4; ++show) object->OnSceneShow();
    EXPECT_EQ(mListener.mClicked.size(), 2u);
    EXPECT_FALSE(object->IsVisible()) << "hidden again after a repeated press";
    EXPECT_EQ(object->GetAlphaThreshold(), 0);
}

// Compares the record of an object that was never activated with that of an activated one, then
// loads the armed record whole and cut short. The two objects have the same XML, so activation is
// the only difference between them.
TEST_F(DialogObjectTest, KeepsItsArmingInItsSavedRecordAfterTheObjectsOwn)
{
    std::unique_ptr<TDialogObject> plain = Make("");
    TBufferBin plainRecord;
    plain->SaveState(plainRecord);
    std::unique_ptr<TDialogObject> armed = Make("");
    armed->ActivateNow();
    TBufferBin armedRecord;
    armed->SaveState(armedRecord);
    const std::vector<uint8_t>& bytes = armedRecord.GetBytes();
    // Equal sizes show that the arming byte is written in both states and not only when it is set,
    // so a reader can expect it without knowing the state.
    ASSERT_EQ(bytes.size(), plainRecord.GetBytes().size());
    EXPECT_EQ(bytes.back(), 1) << "the arming byte closes the record";

    // The bytes are copied into a fresh buffer, which is then read from its start. The original
    // stays untouched and supplies the cut copy below.
    TBufferBin in;
    for (uint8_t byte : bytes) in.WriteByte(byte);
    std::unique_ptr<TDialogObject> loaded = Make("");
    EXPECT_TRUE(loaded->LoadState(in));
    EXPECT_TRUE(loaded->IsArmed());

    TBufferBin cut;  // the arming byte missing
    // Copies all bytes but the last. Writing the bound as i + 1 < size() avoids size() - 1, which
    // would wrap round to a huge number for an empty record.
    for (size_t i = 0; i + 1 < bytes.size(); ++i) cut.WriteByte(bytes[i]);
    std::unique_ptr<TDialogObject> shortOne = Make("");
    // The object's own part of the record is complete here, and the load must still report failure
    // because the final byte cannot be read. The object then stays unarmed, as it was when made.
    EXPECT_FALSE(shortOne->LoadState(cut));
    EXPECT_FALSE(shortOne->IsArmed());
}
}  // namespace
