// What every fuzz target shares: a private folder with assets/ and a user folder, made once per
// process and entered as the working folder, SDL's dummy drivers with an optional software
// renderer, and the writing of the fuzzer's bytes to the file the loader under test opens.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Once per process; later calls do nothing. With video, gWindow and gRenderer exist afterwards, so
// loaders that make textures really decode their images, and "fonts/default" is a real picture.
void FuzzInit(bool video);
// Writes the bytes under the fuzz folder: "user:name" into the user folder, anything else under
// assets/. Answers the path written.
std::string FuzzWrite(const std::string& name, const uint8_t* data, size_t size);
std::string FuzzWrite(const std::string& name, const std::string& bytes);
// A save file of the game's checked format: the checksum of the given seed in front of the bytes,
// so that the fuzzer reaches the fields; an input whose first byte is 0xFF is written raw instead.
void FuzzWriteCheckedSave(const std::string& name, const uint8_t* data, size_t size, uint32_t seed);
// Copies a shipped file (a name under the repository's assets/) into the fuzz folder's assets/.
bool FuzzCopyAsset(const std::string& name);
// The shipped "default" font registered under the ids "default" and "button", for loaders whose
// texts are drawn.
void FuzzLoadDefaultFont();
// The log is truncated after each input so that it cannot grow over a long run.
void FuzzEndInput();
// A small 8-bit palette PNG under assets/ (name without ".png"): width x height cells of the
// given palette indices, colours from a fixed table whose index 0 is opaque white.
bool FuzzWritePicture(const std::string& name, int width, int height, const uint8_t* indices, int colours);
// Loads "cursors.xml" as the cursor set, then selects each named cursor in drawn and in system
// mode, steps and draws it at the middle of the screen, and destroys the set.
void FuzzPlayCursors(const std::vector<const char*>& names);
