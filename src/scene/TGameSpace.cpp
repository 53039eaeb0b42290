#include "scene/TGameSpace.h"

#include "gfx/StaticImage.h"
#include "media/TSoundManager.h"
#include "scene/TEffector.h"
#include "scene/TObject.h"
#include "scene/TSceneOwnerListener.h"
#include "scene/TScenesManager.h"

TScenesManager* gScenesManager = nullptr;

ItemToFind_t::ItemToFind_t() = default;
ItemToFind_t::ItemToFind_t(ItemToFind_t&&) noexcept = default;
ItemToFind_t& ItemToFind_t::operator=(ItemToFind_t&&) noexcept = default;
ItemToFind_t::~ItemToFind_t() = default;
void ItemToFind_t::Load(const TiXmlElement* element, const std::string& folder) {}

TGameSpace::TGameSpace() { mThirdTween.SetValue(1.0f); }
TGameSpace::~TGameSpace() {}

void TGameSpace::PlaySound(const std::string& id) { PlaySoundByName(id); }
void TGameSpace::PlayLoopSounds() {}
void TGameSpace::Clear(bool all) {}
void TGameSpace::UnloadResources() {}
void TGameSpace::LoadResources(int value) {}
bool TGameSpace::LoadState(TBaseBuffer& in) { return false; }
void TGameSpace::LoadCommon(const TiXmlElement* common) {}
bool TGameSpace::LoadObjectsState(TBaseBuffer& in) { return false; }
void TGameSpace::LoadObjects(const TiXmlElement* element, TObject* parent) {}
void TGameSpace::LoadScriptLists(const TiXmlElement* common) {}
void TGameSpace::SaveObjectsState(TBaseBuffer& out) {}
void TGameSpace::Show() {}
bool TGameSpace::Hide() { return false; }
void TGameSpace::InitOnFirstShow() {}
void TGameSpace::CloseMiniGame() {}
void TGameSpace::DrawOverlay() {}
void TGameSpace::SaveState(TBaseBuffer& out) {}
bool TGameSpace::OnMouseDown(const SceneMouseEvent_t& event) { return false; }
bool TGameSpace::OnMouseMove(const SceneMouseEvent_t& event) { return false; }
bool TGameSpace::OnMouseUp(const SceneMouseEvent_t& event) { return false; }
void TGameSpace::FinishLoad(int value) {}
void TGameSpace::ReleaseImages() {}
bool TGameSpace::ShowHint() { mHintAsked = true; return false; }
void TGameSpace::LoadMusic(const TiXmlElement* common) {}
void TGameSpace::OpenSounds() {}
void TGameSpace::LoadSounds(const TiXmlElement* root) {}
void TGameSpace::CloseSounds() {}
bool TGameSpace::ReadCommonInfo(const std::string& fileName) { return false; }
void TGameSpace::PropagateC(int value) {}
void TGameSpace::PropagateD(int value) {}
TObject* TGameSpace::TopObject() { return nullptr; }
TObject* TGameSpace::ObjectAt(int32_t x, int32_t y) { return nullptr; }
TObject* TGameSpace::FindObjectNeedingTool(const std::string& toolName) { return nullptr; }
TEffector* TGameSpace::GetEffector(int index) { return nullptr; }
bool TGameSpace::GetCursorAt(int32_t x, int32_t y, std::string& name) { name.clear(); return false; }
void TGameSpace::StopLoopSounds() {}
TObject* TGameSpace::FindObject(const std::string& name) { return nullptr; }
bool TGameSpace::ContainsPoint(int32_t x, int32_t y) const { return false; }
void TGameSpace::LoadEffectors(const TiXmlElement* root) {}
void TGameSpace::RefreshObjects() {}
TGameSpace* TGameSpace::FindLinkedScene(const std::string& name) { return nullptr; }
TGameSpace* TGameSpace::GetCurrentScene() { return nullptr; }
bool TGameSpace::Update(float dt) { return false; }
bool TGameSpace::OnToolEntriesUsed(const std::vector<ToolEntry_t*>& entries, TObject* object, float delay) { return false; }
void TGameSpace::Unlock(const RefGroup_t& group) {}
void TGameSpace::Lock(const RefGroup_t& group) {}
void TGameSpace::Activate(const RefGroup_t& group) {}
void TGameSpace::Deactivate(const RefGroup_t& group) {}
void TGameSpace::Show(const RefGroup_t& group) {}
void TGameSpace::Hide(const RefGroup_t& group) {}
void TGameSpace::RunEffect(const RefGroup_t& group, TObject* object) {}
void TGameSpace::RunEffects(const RefGroup_t& group, TObject* object) {}
void TGameSpace::AddTasks(const TaskGroup_t& group, TObject* object) {}
void TGameSpace::RemoveTasks(const TaskGroup_t& group, TObject* object) {}
void TGameSpace::AddObjects(const ObjectList_t& list, TObject* object) {}
void TGameSpace::RemoveObjects(const ObjectList_t& list, TObject* object) {}
void TGameSpace::ChangeObjects(const ObjectList_t& list, TObject* object) {}
std::string TGameSpace::GetFullName() const { return mName; }
std::string TGameSpace::GetRootName() const { return mName; }
void TGameSpace::LoadItemsToFind(const TiXmlElement* root) {}
void TGameSpace::SetObjectsListener(TObjectListener* listener) {}
TObject* TGameSpace::FindParentOf(const TObject* object) { return nullptr; }
void TGameSpace::CollectHintTargets(std::vector<TObject*>& list) {}
bool TGameSpace::FindToolTargets(const std::vector<TObject*>& objects, std::vector<TObject*>& targets) { return false; }
void TGameSpace::MoveOffsetTo(float x, float y, float seconds) {}
void TGameSpace::ChooseMusic() {}
DrawObject* TGameSpace::GetHintEffect(int index) const { return nullptr; }
void TGameSpace::SetHintEffect(int index, DrawObject* effect) { delete effect; }
void TGameSpace::SetSceneEffector(TEffector* effector) { delete effector; }
void TGameSpace::DrawLayer(int layer) {}
void TGameSpace::BeginClip() {}
void TGameSpace::EndClip() {}
void TGameSpace::RaiseSceneFlags(int n, const FlagGroups_t& groups) {}
void TGameSpace::ApplySceneStates(int n, const StateGroups_t& groups) {}
void TGameSpace::RunRefGroups(int n, const RefGroups_t& unlock, const RefGroups_t& lock, const RefGroups_t& visible,
                              const RefGroups_t& hide, const RefGroups_t& activate, const RefGroups_t& deactivate) {}
void TGameSpace::SendFirstShowLists() {}
void TGameSpace::StepHintEffects(float dt) {}
void TGameSpace::DeleteHintEffects() {}
