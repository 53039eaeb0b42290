// A list of drawables that each start after their own delay. It steps and draws the started ones
// and, when it owns them, deletes each as soon as it reports that it has finished.
#pragma once
#include <cstddef>
#include <vector>

class DrawObject;
class DelayedDrawList;

class ObjectsManagerListener {
public:
    virtual ~ObjectsManagerListener() = default;
    virtual void OnObjectAdded(DrawObject* object) {}
    virtual void OnObjectFinished(DrawObject* object) {}
    virtual void OnListEmpty(DelayedDrawList* list) {}
};

struct DelayedDrawEntry_t {
    float mElapsed = 0.0f;  // seconds counted during the delay
    float mStartDelay = 0.0f;
    DrawObject* mObject = nullptr;
    bool mStarted = false;
};

class DelayedDrawList {
public:
    DelayedDrawList() = default;
    DelayedDrawList(const DelayedDrawList&) = delete;
    DelayedDrawList& operator=(const DelayedDrawList&) = delete;
    ~DelayedDrawList();

    void Add(float startDelay, DrawObject* object);
    bool Remove(DrawObject* object);  // takes the object out without deleting it
    void Update(float dt);
    void Draw();
    void Clear();  // empties the list; deletes the objects only when it owns them
    DrawObject* FindMarker() const;
    size_t GetCount() const { return mEntries.size(); }
    const std::vector<DelayedDrawEntry_t>& GetEntries() const { return mEntries; }

    std::vector<DelayedDrawEntry_t> mEntries;
    bool mOwns = false;
    ObjectsManagerListener* mListener = nullptr;
};
