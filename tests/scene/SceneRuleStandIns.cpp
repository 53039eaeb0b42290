// Stand-ins for the reaction rules until their own branch is merged: they keep no rules and hand
// nothing to the listener. Delete this file (and its mentions in the CMake files) with the merge.
#include "scene/ObjectReactions.h"

void ObjectReactions_t::Load(const TiXmlElement* element) {}
void ObjectReactions_t::ApplyClick(int n, TObjectListener* listener, TObject* object) const {}
void ObjectReactions_t::ApplyTool(int n, TObjectListener* listener, TObject* object) const {}
void ObjectReactions_t::ApplyEvent(int n, TObjectListener* listener, TObject* object) const {}
void ObjectReactions_t::ApplyFlagGroup(int n, const FlagGroups_t& groups, TObjectListener* listener, TObject* object) {}
void ObjectReactions_t::ApplyStateGroup(int n, const StateGroups_t& groups) {}
