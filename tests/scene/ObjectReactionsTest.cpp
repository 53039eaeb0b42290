/*
 * Checks how the reaction rules of scene objects are parsed from text, read from XML attributes
 * and carried out step by step through a listener. The Text overloads turn parsed rules back into
 * short strings, so the tables can compare plain text. The fixtures build on each other: one loads
 * an ObjectReactions_t from an attribute string, the next adds a listener that writes down its
 * calls, and the row tests apply one step and compare that record. Later tests cover what lies
 * outside the lists: filtered flags, an object deleted in the middle of its row, copies, and the
 * installed profile.
 */
#include "scene/ObjectReactions.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "THeadlessTest.h"
#include "app/THopaBaseUserInfo.h"
#include "app/TUserInfo.h"
#include "scene/SceneEvent.h"
#include "scene/TObjectListener.h"

namespace {

// ---- Writing parsed rules as short texts, so a table can say what it expects.

std::string Text(const ObjectRef_t& ref)
{
    // Both slashes are written even when a part is empty, so the text tells which parts were
    // given: "a" becomes "//a", "hall.door" becomes "hall//door", and a reference left empty is
    // just "//".
    return ref.mScene + "/" + ref.mPocket + "/" + ref.mObject;
}
std::string Text(const FlagEntry_t& flag)
{
    // The ">" stands even without a target, which keeps a number read as a target apart from one
    // read as a value: "door=0>0" has the target "0", "door=5>" has the value 5 and no target.
    return flag.mName + "=" + std::to_string(flag.mValue) + ">" + flag.mTarget;
}
std::string Text(const StateEntry_t& state)
{
    return state.mName + "=" + state.mValue;
}
std::string Text(const std::string& name)
{
    // Lets task names and object lists go through the same templates as the structs. It has to be
    // declared before them: for a std::string, argument-dependent lookup searches namespace std
    // and would not find it later.
    return name;
}

template <typename Entry> std::string Text(const std::vector<Entry>& group)
{
    std::string text;
    // The blank goes in only when some text already stands before it, so none leads the result. An
    // empty group gives an empty text, which the overload for groups shows as "[]".
    for (const Entry& entry : group) text += (text.empty() ? "" : " ") + Text(entry);
    return text;
}

// More specialised than the overload above, so it is the one picked for nested vectors. The
// brackets mark the steps: "a;b,c" gives "[//a][//b //c]", where the first bracket is what step 0
// takes and the second what step 1 takes.
template <typename Entry> std::string Text(const std::vector<std::vector<Entry>>& groups)
{
    std::string text;
    for (const auto& group : groups) text += "[" + Text(group) + "]";
    return text;
}

// ---- The grammar: one table of texts and what they parse to.

enum class Kind { kRefs, kTasks, kFlags, kStates };

// The kind picks the parser and the last field is the expected result in the form Text writes. The
// name becomes part of the test's name, so it must be unique in the table and hold only letters,
// digits and underscores.
struct GrammarCase {
    const char* name;
    Kind kind;
    const char* text;
    const char* parsed;
};

std::string Parse(Kind kind, const std::string& text)
{
    switch (kind) {
    case Kind::kRefs:
        return Text(ParseRefGroups(text));
    case Kind::kTasks:
        return Text(ParseTaskGroups(text));
    case Kind::kFlags:
        return Text(ParseFlagGroups(text));
    case Kind::kStates:
        return Text(ParseStateGroups(text));
    }
    return {};
}

class GrammarTest : public THeadlessTest, public ::testing::WithParamInterface<GrammarCase> {};

TEST_P(GrammarTest, TextParsesIntoGroupsOfEntries)
{
    const GrammarCase& c = GetParam();
    EXPECT_EQ(Parse(c.kind, c.text), c.parsed) << "text: \"" << c.text << "\"";
}

// Two cases look alike but differ: a group of nothing but blanks is dropped, while one that holds
// a comma stays as a step without entries, so "a;;b" has two groups and "a; , ;b" three. The
// second of two flag parts is a value only if it reads as a number other than zero: "door.5" gives
// the value 5, "door.0" the target "0". An entry with too many parts keeps its position as an
// empty entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrammarTest,
    ::testing::Values(GrammarCase{"empty_text_has_no_groups", Kind::kRefs, "", ""},
                      GrammarCase{"groups_by_semicolon_entries_by_comma", Kind::kRefs, "a;b,c", "[//a][//b //c]"},
                      GrammarCase{"empty_group_takes_no_step", Kind::kRefs, "a;;b", "[//a][//b]"},
                      GrammarCase{"blanks_trimmed_and_empty_parts_dropped", Kind::kRefs, " a , ;  ; b ,", "[//a][//b]"},
                      GrammarCase{"group_of_only_commas_is_an_empty_step", Kind::kRefs, "a; , ;b", "[//a][][//b]"},
                      GrammarCase{"scene_and_object", Kind::kRefs, "hall.door", "[hall//door]"},
                      GrammarCase{"scene_pocket_and_object", Kind::kRefs, "hall.cupboard.key", "[hall/cupboard/key]"},
                      GrammarCase{"too_many_parts_leave_an_empty_ref", Kind::kRefs, "a.b.c.d,e", "[// //e]"},
                      GrammarCase{"task_names", Kind::kTasks, "find key, open door;leave",
                                  "[find key open door][leave]"},
                      GrammarCase{"flag_name_alone", Kind::kFlags, "door", "[door=0>]"},
                      GrammarCase{"flag_with_value", Kind::kFlags, "door.5", "[door=5>]"},
                      GrammarCase{"flag_with_negative_value", Kind::kFlags, "door.-2", "[door=-2>]"},
                      GrammarCase{"zero_is_a_target_not_a_value", Kind::kFlags, "door.0", "[door=0>0]"},
                      GrammarCase{"text_is_a_target", Kind::kFlags, "door.hall", "[door=0>hall]"},
                      GrammarCase{"value_and_target", Kind::kFlags, "door.3.hall", "[door=3>hall]"},
                      GrammarCase{"text_value_reads_as_zero", Kind::kFlags, "door.x.hall", "[door=0>hall]"},
                      GrammarCase{"four_part_flag_left_empty", Kind::kFlags, "a.1.b.c,lamp", "[=0> lamp=0>]"},
                      GrammarCase{"flag_groups", Kind::kFlags, "a,b.2;c", "[a=0> b=2>][c=0>]"},
                      GrammarCase{"state_name_and_value", Kind::kStates, "lamp.on, door . open", "[lamp=on door=open]"},
                      GrammarCase{"state_without_value_left_empty", Kind::kStates, "lamp", "[=]"},
                      GrammarCase{"state_of_three_parts_left_empty", Kind::kStates, "a.b.c;x.y", "[=][x=y]"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Reading the lists from an element.

class ReactionLoadTest : public THeadlessTest {
protected:
    ObjectReactions_t Load(const std::string& attributes)
    {
        // The text lands inside the tag, so callers pass whole attributes with their quotes. Each
        // call replaces the previous document, and the test that loads twice before it reads the
        // first result relies on the reactions holding their own data.
        mDocument = std::make_unique<TiXmlDocument>();
        mDocument->Parse(("<object " + attributes + "/>").c_str());
        ObjectReactions_t reactions;
        reactions.Load(mDocument->RootElement());
        return reactions;
    }

    std::unique_ptr<TiXmlDocument> mDocument;
};

// Every reference list, by its long and its short key, written out independently of the reader.
struct RefKeyCase {
    const char* longKey;
    const char* shortKey;
    RefGroups_t ObjectReactions_t::*list;
};
using R = ObjectReactions_t;
const RefKeyCase kRefKeyCases[] = {
    {"unlockafterclick", "uac", &R::mUac},        {"unlockaftertool", "uat", &R::mUat},
    {"unlockafterevent", "uae", &R::mUae},        {"lockafterclick", "lac", &R::mLac},
    {"lockaftertool", "lat", &R::mLat},           {"lockafterevent", "lae", &R::mLae},
    {"activateafterclick", "aac", &R::mAac},      {"activateaftertool", "aat", &R::mAat},
    {"activateafterevent", "aae", &R::mAae},      {"deactivateafterclick", "dac", &R::mDac},
    {"deactivateaftertool", "dat", &R::mDat},     {"deactivateafterevent", "dae", &R::mDae},
    {"visibleafterclick", "vac", &R::mVac},       {"visibleaftertool", "vat", &R::mVat},
    {"visibleafterevent", "vae", &R::mVae},       {"hideafterclick", "hac", &R::mHac},
    {"hideaftertool", "hat", &R::mHat},           {"hideafterevent", "hae", &R::mHae},
    {"visibleafterclickcf", "vaccf", &R::mVaccf}, {"visibleaftertoolcf", "vatcf", &R::mVatcf},
    {"hideafterclickcf", "haccf", &R::mHaccf},    {"hideaftertoolcf", "hatcf", &R::mHatcf},
    {"effafterclick", "eac", &R::mEac},           {"effaftertool", "eat", &R::mEat},
    {"effafterevent", "eae", &R::mEae},           {"effsafterclick", "esac", &R::mEsac},
    {"effsaftertool", "esat", &R::mEsat},         {"effsafterevent", "esae", &R::mEsae},
};

TEST_F(ReactionLoadTest, EveryReferenceListReadsItsOwnLongAndShortKey)
{
    // Every value names its own key, with L or S for the form: unlockafterclick="Luac" must end up
    // in mUac as "[//Luac]". All keys of one form stand in the same element, so a list that read a
    // neighbour's key would show the neighbour's name.
    std::string longForm, shortForm;
    for (const RefKeyCase& c : kRefKeyCases) {
        longForm += std::string(c.longKey) + "=\"L" + c.shortKey + "\" ";
        shortForm += std::string(c.shortKey) + "=\"S" + c.shortKey + "\" ";
    }
    const ObjectReactions_t byLong = Load(longForm);
    const ObjectReactions_t byShort = Load(shortForm);
    for (const RefKeyCase& c : kRefKeyCases) {
        EXPECT_EQ(Text(byLong.*c.list), std::string("[//L") + c.shortKey + "]") << c.longKey;
        EXPECT_EQ(Text(byShort.*c.list), std::string("[//S") + c.shortKey + "]") << c.shortKey;
    }
}

TEST_F(ReactionLoadTest, LongKeyWinsUnlessAbsentOrEmpty)
{
    // An empty long key gives way to the short one just as a missing one does, so emptying the
    // long key does not switch a rule off while the short key is filled.
    EXPECT_EQ(Text(Load(R"(unlockafterclick="x" uac="y")").mUac), "[//x]");
    EXPECT_EQ(Text(Load(R"(unlockafterclick="" uac="y")").mUac), "[//y]");
    EXPECT_EQ(Text(Load(R"(uac="y")").mUac), "[//y]");
}

TEST_F(ReactionLoadTest, TasksListsFlagsAndStatesReadTheirKeys)
{
    const ObjectReactions_t r = Load(
        R"(tasks="t1" ttasks="t2" etasks="t3" tasksr="r1" ttasksr="r2" etasksr="r3"
           aobjafterclick="a1, a2" aobjaftertool="a3" aobjafterevent="a4" robjafterclick="r5" robjaftertool="r6"
           robjafterevent="r7" cobjafterclick="c1" cobjaftertool="c2" cobjafterevent="c3"
           flags="f.1" tflags="g" eflags="h" states="s.1" tstates="t.2" estates="u.3")");
    EXPECT_EQ(Text(r.mTasks) + Text(r.mTTasks) + Text(r.mETasks), "[t1][t2][t3]");
    EXPECT_EQ(Text(r.mTasksR) + Text(r.mTTasksR) + Text(r.mETasksR), "[r1][r2][r3]");
    // Object lists are flat, so Text gives them no brackets. The bars show where one list ends, as
    // "a1 a2" already holds two names.
    EXPECT_EQ(Text(r.mAddAfterClick) + "|" + Text(r.mAddAfterTool) + "|" + Text(r.mAddAfterEvent), "a1 a2|a3|a4");
    EXPECT_EQ(Text(r.mRemoveAfterClick) + Text(r.mRemoveAfterTool) + Text(r.mRemoveAfterEvent), "r5r6r7");
    EXPECT_EQ(Text(r.mChangeAfterClick) + Text(r.mChangeAfterTool) + Text(r.mChangeAfterEvent), "c1c2c3");
    EXPECT_EQ(Text(r.mFlags) + Text(r.mTFlags) + Text(r.mEFlags), "[f=1>][g=0>][h=0>]");
    EXPECT_EQ(Text(r.mStates) + Text(r.mTStates) + Text(r.mEStates), "[s=1][t=2][u=3]");
}

TEST_F(ReactionLoadTest, TargetSearchWalksTheFirstTwentyThreeLists)
{
    const ObjectReactions_t r = Load(R"(uac="first" esae="last" esat="beyond")");
    const std::vector<const RefGroups_t*> lists = r.QualifyingLists();
    // The size is asserted first because front and back need a vector that is not empty. The
    // entries point into r, so comparing addresses tells which member each one is, even between
    // lists of equal content.
    ASSERT_EQ(lists.size(), 23u);
    EXPECT_EQ(lists.front(), &r.mUac);
    EXPECT_EQ(lists.back(), &r.mEsae);
    for (const RefGroups_t* list : lists) EXPECT_NE(list, &r.mEsat);
}

// ---- Handing rows to the listener.

// Writes down every call it gets, in order, as "Operation:entries".
class TRecordingListener : public TObjectListener {
public:
    std::vector<std::string> mCalls;
    std::function<void(const std::string&)> mOnCall;  // runs after each call is written down

    void Record(const std::string& call)
    {
        // The call is written down before the hook runs, so a call that deletes the object is
        // itself on record. The text is already built by then, which lets the hook delete the
        // object whose group it was made from.
        mCalls.push_back(call);
        if (mOnCall) mOnCall(call);
    }
    void Unlock(const RefGroup_t& g) override { Record("Unlock:" + Text(g)); }
    void Lock(const RefGroup_t& g) override { Record("Lock:" + Text(g)); }
    void Activate(const RefGroup_t& g) override { Record("Activate:" + Text(g)); }
    void Deactivate(const RefGroup_t& g) override { Record("Deactivate:" + Text(g)); }
    void Show(const RefGroup_t& g) override { Record("Show:" + Text(g)); }
    void Hide(const RefGroup_t& g) override { Record("Hide:" + Text(g)); }
    void RunEffect(const RefGroup_t& g, TObject*) override { Record("RunEffect:" + Text(g)); }
    void RunEffects(const RefGroup_t& g, TObject*) override { Record("RunEffects:" + Text(g)); }
    void AddTasks(const TaskGroup_t& g, TObject*) override { Record("AddTasks:" + Text(g)); }
    void RemoveTasks(const TaskGroup_t& g, TObject*) override { Record("RemoveTasks:" + Text(g)); }
    void AddObjects(const ObjectList_t& l, TObject*) override { Record("AddObjects:" + Text(l)); }
    void RemoveObjects(const ObjectList_t& l, TObject*) override { Record("RemoveObjects:" + Text(l)); }
    void ChangeObjects(const ObjectList_t& l, TObject*) override { Record("ChangeObjects:" + Text(l)); }
    // Returning false ends neither the flag group nor the row: the event case still expects
    // OnFlagsRaised afterwards and a true result.
    bool RaiseFlag(const FlagEntry_t& flag, TObject*) override
    {
        Record("RaiseFlag:" + Text(flag));
        return false;
    }
    bool OnFlagsRaised() override
    {
        Record("OnFlagsRaised");
        return false;
    }
};

// Stands in for the scene object: its reactions die with it.
struct TOwner {
    ObjectReactions_t mReactions;
};

class ReactionApplyTest : public ReactionLoadTest {
protected:
    // Scene events and the installed profile live outside the fixture, so they are cleared here,
    // before the base is taken down; otherwise those of one test could reach the next.
    void TearDown() override
    {
        ClearSceneEvents();
        DestroyUserInfo();
        ReactionLoadTest::TearDown();
    }
    TObject* const mObject = nullptr;  // the listener never looks at it here
    TRecordingListener mListener;
};

// One trigger's row: every list it reads, each group naming its list, so the order of the calls
// shows which list went when. Flags and states of a click or a tool are the object's own later step,
// not part of the row; an event's row raises its flags itself.
const char kEveryClickList[] =
    R"(lac="lac" uac="uac" vac="vac" hac="hac" vaccf="vaccf" haccf="haccf" aac="aac" dac="dac" tasks="tasks"
       tasksr="tasksr" esac="esac" eac="eac" robjafterclick="robj" cobjafterclick="cobj" aobjafterclick="aobj"
       flags="flag" states="st.1")";

struct RowCase {
    const char* name;
    bool (ObjectReactions_t::*apply)(int, TObjectListener*, TObject*) const;
    const char* lists;
    std::vector<std::string> calls;
};

class ReactionRowTest : public ReactionApplyTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ReactionRowTest, RowGoesInItsOrder)
{
    const RowCase& c = GetParam();
    const ObjectReactions_t r = Load(c.lists);
    // Step 0 takes the first group of each list. The true result says that the row ran to its end
    // with its object alive; the deletion test below expects false.
    EXPECT_TRUE((r.*c.apply)(0, &mListener, mObject));
    EXPECT_EQ(mListener.mCalls, c.calls);
}

// The order differs between triggers. A click and a tool lock and unlock first and call RunEffects
// before RunEffect; an event activates and deactivates first, calls RunEffect before RunEffects,
// and ends with its flags. Merging the rows into one shared order would break one of these cases.
INSTANTIATE_TEST_SUITE_P(
    Triggers, ReactionRowTest,
    ::testing::Values(
        RowCase{"click",
                &ObjectReactions_t::ApplyClick,
                kEveryClickList,
                {"Lock://lac", "Unlock://uac", "Show://vac", "Hide://hac", "Show://vaccf", "Hide://haccf",
                 "Activate://aac", "Deactivate://dac", "AddTasks:tasks", "RemoveTasks:tasksr", "RunEffects://esac",
                 "RunEffect://eac", "RemoveObjects:robj", "ChangeObjects:cobj", "AddObjects:aobj"}},
        RowCase{"tool",
                &ObjectReactions_t::ApplyTool,
                R"(lat="lat" uat="uat" vat="vat" hat="hat" vatcf="vatcf" hatcf="hatcf" aat="aat" dat="dat"
                   ttasks="ttasks" ttasksr="ttasksr" esat="esat" eat="eat" robjaftertool="robj" cobjaftertool="cobj"
                   aobjaftertool="aobj" tflags="flag" tstates="st.1")",
                {"Lock://lat", "Unlock://uat", "Show://vat", "Hide://hat", "Show://vatcf", "Hide://hatcf",
                 "Activate://aat", "Deactivate://dat", "AddTasks:ttasks", "RemoveTasks:ttasksr", "RunEffects://esat",
                 "RunEffect://eat", "RemoveObjects:robj", "ChangeObjects:cobj", "AddObjects:aobj"}},
        RowCase{"event",
                &ObjectReactions_t::ApplyEvent,
                R"(aae="aae" dae="dae" lae="lae" uae="uae" vae="vae" hae="hae" eae="eae" esae="esae"
                   etasks="etasks" etasksr="etasksr" robjafterevent="robj" cobjafterevent="cobj"
                   aobjafterevent="aobj" eflags="flag")",
                {"Activate://aae", "Deactivate://dae", "Lock://lae", "Unlock://uae", "Show://vae", "Hide://hae",
                 "RunEffect://eae", "RunEffects://esae", "AddTasks:etasks", "RemoveTasks:etasksr", "RemoveObjects:robj",
                 "ChangeObjects:cobj", "AddObjects:aobj", "RaiseFlag:flag=0>", "OnFlagsRaised"}}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST_F(ReactionApplyTest, StepNTakesGroupNAndNothingPastTheLast)
{
    // Steps count the groups that were kept, so the empty one between the semicolons takes no
    // number: step 0 unlocks a, step 1 unlocks b and c in one call, and step 2 lies past the end
    // and makes no call.
    const ObjectReactions_t r = Load(R"(uac="a;;b,c")");
    for (int n = 0; n < 3; ++n) r.ApplyClick(n, &mListener, mObject);
    EXPECT_EQ(mListener.mCalls, (std::vector<std::string>{"Unlock://a", "Unlock://b //c"}));
}

// An object list is not grouped: it goes whole, once for each name it holds after a tool or an
// event, and once more after a click.
TEST_F(ReactionApplyTest, ObjectListsGoWholeOncePerNameTheyHoldAndOnceMoreAfterAClick)
{
    using Apply = bool (ObjectReactions_t::*)(int, TObjectListener*, TObject*) const;
    const struct {
        const char* attributes;
        Apply apply;
        size_t steps;
    } cases[] = {{R"(aobjafterclick="p,q" robjafterclick="")", &ObjectReactions_t::ApplyClick, 3},
                 {R"(aobjaftertool="p,q")", &ObjectReactions_t::ApplyTool, 2},
                 {R"(aobjafterevent="p,q")", &ObjectReactions_t::ApplyEvent, 2}};
    for (const auto& c : cases) {
        const ObjectReactions_t r = Load(c.attributes);
        mListener.mCalls.clear();
        // Five steps go past the end in each case: with two names, a click calls at steps 0, 1 and
        // 2, a tool or an event at 0 and 1. The empty robjafterclick makes no call at all, not
        // even the extra one of a click.
        for (int n = 0; n < 5; ++n) (r.*c.apply)(n, &mListener, mObject);
        EXPECT_EQ(mListener.mCalls, std::vector<std::string>(c.steps, "AddObjects:p q")) << c.attributes;
    }
}

TEST_F(ReactionApplyTest, NothingWithoutAListenerOrBeforeTheFirstStep)
{
    // The event lists are added so that ApplyEvent has something it could hand out; with the click
    // lists alone, an empty record after step -1 would prove nothing about events.
    const ObjectReactions_t r = Load(std::string(kEveryClickList) + R"( aae="x" robjafterevent="p" eflags="f")");
    EXPECT_TRUE(r.ApplyClick(0, nullptr, mObject));
    EXPECT_TRUE(r.ApplyTool(0, nullptr, mObject));
    EXPECT_TRUE(r.ApplyEvent(0, nullptr, mObject));
    EXPECT_TRUE(r.ApplyClick(-1, &mListener, mObject));
    EXPECT_TRUE(r.ApplyEvent(-1, &mListener, mObject)) << "the event lists are not handed out before step 0";
    EXPECT_TRUE(mListener.mCalls.empty());
}

TEST_F(ReactionApplyTest, FilteredFlagsAreNotRaisedAgain)
{
    // With "door" filtered, group 0 still raises lamp with the value 2 and closes with one
    // OnFlagsRaised. Group 1 holds only the filtered flag, group 2 one entry left empty for its
    // four parts, and group 3 does not exist, so none of these makes a call.
    gSceneEventFilter = {"door"};
    const FlagGroups_t groups = ParseFlagGroups("door,lamp.2;door;a.b.c.d");
    ObjectReactions_t::ApplyFlagGroup(0, groups, &mListener, mObject);
    EXPECT_EQ(mListener.mCalls, (std::vector<std::string>{"RaiseFlag:lamp=2>", "OnFlagsRaised"}));
    mListener.mCalls.clear();
    ObjectReactions_t::ApplyFlagGroup(1, groups, &mListener, mObject);
    ObjectReactions_t::ApplyFlagGroup(2, groups, &mListener, mObject);
    ObjectReactions_t::ApplyFlagGroup(3, groups, &mListener, mObject);
    EXPECT_TRUE(mListener.mCalls.empty()) << "a group of filtered or empty entries raised nothing";
}

// A listener may delete the very object whose row it is carrying out (removing it from the scene,
// say): the rest of the row is dropped, and nothing reads the dead object's lists.
TEST_F(ReactionApplyTest, RowStopsWhenTheListenerDeletesItsObject)
{
    struct DeletionCase {
        const char* attributes;
        const char* deletingCall;
        bool (*apply)(const ObjectReactions_t&, TObjectListener*);
        std::vector<std::string> calls;
    };
    // Each list of expected calls stops at the deleting one, except in the last case: deleting at
    // g drops h, yet OnFlagsRaised still closes the group, with f and g already raised.
    const DeletionCase cases[] = {
        {R"(lac="a" uac="b" vac="c")",
         "Unlock://b",
         [](const ObjectReactions_t& r, TObjectListener* l) { return r.ApplyClick(0, l, nullptr); },
         {"Lock://a", "Unlock://b"}},
        {R"(eat="a" robjaftertool="p" aobjaftertool="q")",
         "RemoveObjects:p",
         [](const ObjectReactions_t& r, TObjectListener* l) { return r.ApplyTool(0, l, nullptr); },
         {"RunEffect://a", "RemoveObjects:p"}},
        {R"(aobjafterevent="q" eflags="f,g")",
         "AddObjects:q",
         [](const ObjectReactions_t& r, TObjectListener* l) { return r.ApplyEvent(0, l, nullptr); },
         {"AddObjects:q"}},
        {R"(eflags="f,g,h")",
         "RaiseFlag:g=0>",
         [](const ObjectReactions_t& r, TObjectListener* l) { return r.ApplyEvent(0, l, nullptr); },
         {"RaiseFlag:f=0>", "RaiseFlag:g=0>", "OnFlagsRaised"}},
    };
    for (const DeletionCase& c : cases) {
        TOwner* owner = new TOwner{Load(c.attributes)};
        TRecordingListener listener;
        // The hook captures owner by reference, so setting it to null reaches the local variable,
        // which the check after the call reads to see that the deletion took place.
        listener.mOnCall = [&](const std::string& call) {
            if (call == c.deletingCall) {
                delete owner;
                owner = nullptr;
            }
        };
        EXPECT_FALSE(c.apply(owner->mReactions, &listener)) << c.attributes;
        EXPECT_EQ(owner, nullptr) << c.attributes;
        EXPECT_EQ(listener.mCalls, c.calls) << c.attributes;
        // Deleting null does nothing, so this frees the owner only when the expected call did not
        // come and the hook left it alone.
        delete owner;
    }
}

TEST_F(ReactionApplyTest, CopiedReactionsLiveTheirOwnLife)
{
    auto original = std::make_unique<TOwner>(TOwner{Load(R"(uac="a")")});
    const TOwner copy = *original;
    // A watch is an object of its own, so it can still be asked once the reactions it watches are
    // gone. The copy must have a separate life, or its watch would report the death of the
    // original.
    const TObjectLifeWatch originalWatch = original->mReactions.Watch();
    const TObjectLifeWatch copyWatch = copy.mReactions.Watch();
    original.reset();
    EXPECT_FALSE(originalWatch.IsAlive());
    EXPECT_TRUE(copyWatch.IsAlive());
    EXPECT_TRUE(TObjectLifeWatch().IsAlive()) << "a watch of nothing never reports a death";
    TOwner cleared = copy;
    cleared.mReactions.Clear();
    EXPECT_TRUE(cleared.mReactions.Watch().IsAlive());
    EXPECT_TRUE(cleared.mReactions.mUac.empty());
}

TEST_F(ReactionApplyTest, StatesGoIntoAHiddenObjectProfileOnly)
{
    const StateGroups_t groups = ParseStateGroups("lamp.on,door.open;lamp.off");
    ObjectReactions_t::ApplyStateGroup(0, groups);  // the plain profile keeps no states
    EXPECT_EQ(THopaBaseUserInfo::Current(), nullptr);

    InstallUserInfo(std::make_unique<THopaBaseUserInfo>());
    // The installed profile is owned elsewhere after the move. This pointer only borrows it and
    // must not be used after DestroyUserInfo in TearDown.
    THopaBaseUserInfo* profile = THopaBaseUserInfo::Current();
    ASSERT_NE(profile, nullptr);
    ObjectReactions_t::ApplyStateGroup(0, groups);
    EXPECT_TRUE(profile->HasState("lamp", "on"));
    EXPECT_TRUE(profile->HasState("door", "open"));
    ObjectReactions_t::ApplyStateGroup(1, groups);
    ObjectReactions_t::ApplyStateGroup(2, groups);
    EXPECT_TRUE(profile->HasState("lamp", "off"));
    // Group 1 put "off" in the place of lamp's "on" and group 2 does not exist, so lamp and door
    // remain: two states, not three.
    EXPECT_EQ(profile->GetStates().size(), 2u);

    const ObjectReactions_t r = Load(R"(estates="safe.open")");
    r.ApplyEvent(0, nullptr, mObject);
    EXPECT_TRUE(profile->HasState("safe", "open")) << "an event's states need no listener";
}

}  // namespace
