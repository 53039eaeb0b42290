// A scene object clicked and stepped by events hands its reaction rows to its scene: the row of each
// step, its flags, and nothing once a reaction has deleted the object.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "scene/SceneEvent.h"

namespace {
// Joins the object names of a group with commas, so the two objects of 'b,c' read "b,c" and an
// empty group gives an empty string.
std::string Names(const RefGroup_t& group)
{
    std::string names;
    for (const ObjectRef_t& ref : group) names += (names.empty() ? "" : ",") + ref.mObject;
    return names;
}

// Writes every kind of call into one list, so a test can compare the order across unlocks, shows,
// flags and clicks and not just their number.
class TRowListener : public TObjectListener {
public:
    void Unlock(const RefGroup_t& group) override
    {
        mCalls.push_back("unlock " + Names(group));
        // Destroys the object while its own press handler is still running. The call is recorded
        // first, so the list shows how far the reactions came.
        if (mDeleteOnUnlock) mDeleteOnUnlock->reset();
    }
    void Show(const RefGroup_t& group) override { mCalls.push_back("show " + Names(group)); }
    void Activate(const RefGroup_t& group) override { mCalls.push_back("activate " + Names(group)); }
    bool RaiseFlag(const FlagEntry_t& flag, TObject* object) override
    {
        mCalls.push_back("flag " + flag.mName + "." + std::to_string(flag.mValue));
        return false;
    }
    bool OnFlagsRaised() override
    {
        mCalls.push_back("raised");
        return false;
    }
    bool OnClicked(TObject* object) override
    {
        mCalls.push_back("clicked");
        return false;
    }

    std::vector<std::string> mCalls;
    // Points at the test's own unique_ptr, which becomes null on the delete; null here means
    // nothing is deleted.
    std::unique_ptr<TObject>* mDeleteOnUnlock = nullptr;
};

// Builds a plain TObject, without the recording subclass or a scene. The document dies on return,
// so the object has to live without its XML element.
std::unique_ptr<TObject> LoadPlain(const std::string& attributes)
{
    TiXmlDocument document;
    document.Parse(("<object id='lever' x='0' y='0' w='10' h='10' cob='1' " + attributes + "/>").c_str());
    auto object = std::make_unique<TObject>();
    object->Load(document.RootElement(), "");
    return object;
}

// The single flag entry belongs to the first step, so only that click raises flags. The third
// click has no rows left and is still reported.
TEST(ObjectReactionsTest, EachClickHandsItsOwnRowThenItsFlags)
{
    std::unique_ptr<TObject> object = LoadPlain("uac='a;b,c' vac='e;;d' flags='door.5'");
    TRowListener listener;
    object->SetListener(&listener);
    for (int i = 0; i < 3; ++i) object->OnMouseDown(PointerAt(5, 5));
    // An empty group between two ';' takes no step of its own.
    const std::vector<std::string> expected = {"unlock a",   "show e", "clicked", "flag door.5", "raised",  // 1
                                               "unlock b,c", "show d", "clicked",                           // 2
                                               "clicked"};                                                  // 3
    EXPECT_EQ(listener.mCalls, expected);
}

// Steps count from 0 here, so step 1 takes the second entry of each list: y and shut. A flag
// without a number has the value 0.
TEST(ObjectReactionsTest, AnEventStepRaisesItsFlagsOnce)
{
    // The filter is global, so entries left by another test could change which events count.
    gSceneEventFilter.clear();
    std::unique_ptr<TObject> object = LoadPlain("aae='x;y' eflags='open;shut'");
    TRowListener listener;
    object->SetListener(&listener);
    object->ApplyEventReactions(1);
    const std::vector<std::string> expected = {"activate y", "flag shut.0", "raised"};
    EXPECT_EQ(listener.mCalls, expected);
}

// Without the delete, "show b", "clicked" and the flag calls would follow, as in the first test.
// The list ending at "unlock a" shows that the handler stopped there.
TEST(ObjectReactionsTest, NothingTouchesAnObjectThatItsOwnReactionDeleted)
{
    std::unique_ptr<TObject> object = LoadPlain("uac='a' vac='b' flags='door' sound='tick'");
    TRowListener listener;
    listener.mDeleteOnUnlock = &object;
    object->SetListener(&listener);
    object->OnMouseDown(PointerAt(5, 5));  // the sanitizer build catches any touch after the delete
    EXPECT_EQ(object, nullptr);
    const std::vector<std::string> expected = {"unlock a"};
    EXPECT_EQ(listener.mCalls, expected);
}
}  // namespace
