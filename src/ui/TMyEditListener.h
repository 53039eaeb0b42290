// How an edit box asks its owner about input, so the owner can restrict what is typed and react to
// Enter. Every operation has a default body that accepts.
#pragma once
#include <cstdint>
#include <string>

class TMyEditListener {
public:
    virtual ~TMyEditListener() = default;
    virtual void OnEditReserved(int32_t editId, int32_t value) {}  // the edit box never calls it
    virtual void OnEditEnter(int32_t editId, const std::wstring& text) {}
    virtual bool AcceptEditKey(int32_t editId, int32_t key) { return true; }
    virtual bool AcceptEditChar(int32_t editId, int32_t character) { return true; }
    virtual bool AcceptEditText(int32_t editId, const std::wstring& text) { return true; }
    virtual bool AcceptEditReserved(int32_t editId, int32_t value) { return true; }  // never called
};
