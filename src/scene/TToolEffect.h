// The effect a tool runs while it is in the hand or as it is applied: made fresh from the host's
// table by name, started, stepped until it says it has finished, then deleted by the tool.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

class TToolEffect {
public:
    virtual ~TToolEffect() = default;
    virtual void Start() {}
    virtual bool Update(float dt) { return false; }  // answers finished
    // What the scene hands the tool for its effects; a kind takes what it needs.
    virtual void ForwardA(float a, float b, float c, float d) {}
    virtual void ForwardB(float a, float b, float c, float d) {}
};

using ToolEffectMaker = std::function<std::unique_ptr<TToolEffect>()>;

// Filled by the host; empty in this game, so no tool runs an effect here.
extern std::map<std::string, ToolEffectMaker> gToolEffects;

// A started effect of that name, or null: for an empty name, and for a name the table lacks,
// which is logged the first time.
std::unique_ptr<TToolEffect> StartToolEffect(const std::string& name);
