#pragma once
// MusicPattern: one loop of background music as data — tempo, key, a chord per bar, and step
// patterns for bass, arpeggio and drums over one bar — read from a small JSON file under
// assets/music/ (format in docs/data-formats.md). A bad file is refused with its file, the path
// inside it and the reason. Main thread only.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace content
{

struct MusicPattern
{
    std::string name;
    float tempo = 100.0f;         // (beats per minute) 50..200
    int stepsPerBar = 16;         // length of every step pattern below: 8 or 16
    int root = 57;                // MIDI note of the key's tonic (57 = A3)
    bool minor = true;            // natural minor, else major
    std::vector<int> chords;      // scale degree 1..7 of each bar's triad; the loop is this many bars
    std::string bass;             // per step: 'x' the chord root, 'o' its fifth, '.' rest
    std::string arp;              // per step: '0'..'3' a chord tone (3 = root an octave up), '.' rest
    std::string kick, snare, hat; // per step: 'x' hit, 'g' soft hit, '.' rest
    float padLevel = 0.30f;       // mix levels, 0..1
    float bassLevel = 0.45f;
    float arpLevel = 0.22f;
    float drumLevel = 0.50f;
    float brightness = 0.5f;      // 0 dark .. 1 bright (the pad's and arpeggio's filter)

    float BarSeconds() const { return 240.0f / tempo; } // four beats a bar
    float LoopSeconds() const { return BarSeconds() * static_cast<float>(chords.size()); }
};

// The pattern of file, or nullopt with error set ("file: path: reason").
std::optional<MusicPattern> LoadMusicPattern(const std::filesystem::path& file, std::string& error);
// The same from text already read (name is used in messages).
std::optional<MusicPattern> ParseMusicPattern(const std::string& text, const std::string& name, std::string& error);

} // namespace content
