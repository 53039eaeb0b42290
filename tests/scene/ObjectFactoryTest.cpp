// The object factory: every type key of a scene file, the class it makes and that class's type id;
// and the two small objects it makes today, the sound object and the dialog object.
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneTestSupport.h"
#include "TSoundTest.h"
#include "app/TBufferBin.h"
#include "media/TSoundManager.h"
#include "scene/TObjectFactory.h"
#include "scene/objects/TDialogObject.h"
#include "scene/objects/TFinishVideoWrapperObject.h"
#include "scene/objects/TSoundObject.h"
#include "scene/objects/TVideoObject.h"

namespace {
struct KindCase {
    const char* key;
    int32_t typeId;  // -1: no object
};

class ObjectFactoryKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(ObjectFactoryKindTest, MakesTheClassOfItsKey)
{
    const KindCase& c = GetParam();
    std::unique_ptr<TObject> object(TObjectFactory::CreateObject(c.key));
    if (c.typeId < 0) {
        EXPECT_EQ(object, nullptr) << "'" << c.key << "'";
        return;
    }
    ASSERT_NE(object, nullptr) << "'" << c.key << "'";
    EXPECT_EQ(object->GetType(), c.typeId) << "'" << c.key << "'";
}

INSTANTIATE_TEST_SUITE_P(Keys, ObjectFactoryKindTest,
                         ::testing::Values(KindCase{"", 0}, KindCase{"sound_obj", TSoundObject::kTypeId},
                                           KindCase{"dialog_obj", TDialogObject::kTypeId},
                                           KindCase{"video", TVideoObject::kTypeId},
                                           KindCase{"finish_video_wrapper", TFinishVideoWrapperObject::kTypeId},
                                           KindCase{"Sound_obj", -1},  // keys are case-sensitive
                                           KindCase{"Anim", -1}, KindCase{"sound_obj ", -1},
                                           KindCase{"no_such_kind", -1}),
                         [](const auto& info) {
                             std::string name = info.param.key[0] ? info.param.key : "empty";
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name + "_" + std::to_string(info.index);
                         });

TEST(ObjectFactoryTest, KnowsEveryKeyOnceInItsCompareOrder)
{
    const std::vector<std::string> keys = TObjectFactory::GetKeys();
    ASSERT_EQ(keys.size(), TObjectFactory::kKeyCount);
    EXPECT_EQ(keys.front(), "switcher");
    EXPECT_EQ(keys.back(), "trajectorymovercadr2");
    // "anim" comes after "animlinemover", so neither key can shadow the other.
    const auto anim = std::find(keys.begin(), keys.end(), "anim");
    const auto animLine = std::find(keys.begin(), keys.end(), "animlinemover");
    EXPECT_LT(animLine, anim);
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a key listed twice";
}

TEST(ObjectFactoryTest, MakesItselfWhenStartUpHasNot)
{
    TObjectFactory::Destroy();
    ASSERT_EQ(TObjectFactory::Instance(), nullptr);
    std::unique_ptr<TObject> object(TObjectFactory::CreateObject("dialog_obj"));
    EXPECT_NE(object, nullptr);
    EXPECT_NE(TObjectFactory::Instance(), nullptr);
    TObjectFactory::Destroy();
}

// The sound object's "id" names a sound of the manager.
class SoundObjectTest : public TSoundTest {
protected:
    void SetUp() override
    {
        TSoundTest::SetUp();
        WriteTone("brook", kLong);
        LoadManager("<sound id='brook' name='sounds/brook' loop='1'/>");
    }
    std::unique_ptr<TObject> Make(const std::string& attributes)
    {
        TiXmlDocument document;
        document.Parse(("<object id='brook' " + attributes + "/>").c_str());
        std::unique_ptr<TObject> object(TObjectFactory::CreateObject("sound_obj"));
        object->Load(document.RootElement(), "");
        return object;
    }
    bool Playing() { return GetSoundManager()->IsSoundPlaying("brook"); }
};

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
    object->Unlock();
    EXPECT_TRUE(Playing()) << "unlocking starts the sound at once";
    object->Lock();
    EXPECT_FALSE(Playing());
}

// A dialog object answers its scene's shows with a press of its own once activated.
class DialogObjectTest : public ::testing::Test {
protected:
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
    object->OnSceneShow();
    EXPECT_TRUE(mListener.mClicked.empty()) << "not armed before its activation";
    object->ActivateNow();
    for (int show = 0; show < 4; ++show) object->OnSceneShow();
    EXPECT_EQ(mListener.mClicked.size(), 2u);
    EXPECT_FALSE(object->IsVisible()) << "hidden again after a repeated press";
    EXPECT_EQ(object->GetAlphaThreshold(), 0);
}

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
    ASSERT_EQ(bytes.size(), plainRecord.GetBytes().size());
    EXPECT_EQ(bytes.back(), 1) << "the arming byte closes the record";

    TBufferBin in;
    for (uint8_t byte : bytes) in.WriteByte(byte);
    std::unique_ptr<TDialogObject> loaded = Make("");
    EXPECT_TRUE(loaded->LoadState(in));
    EXPECT_TRUE(loaded->IsArmed());

    TBufferBin cut;  // the arming byte missing
    for (size_t i = 0; i + 1 < bytes.size(); ++i) cut.WriteByte(bytes[i]);
    std::unique_ptr<TDialogObject> shortOne = Make("");
    EXPECT_FALSE(shortOne->LoadState(cut));
    EXPECT_FALSE(shortOne->IsArmed());
}
}  // namespace
