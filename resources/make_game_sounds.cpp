// Writes the program's seven sound effects as small 16-bit mono .WAV files, synthesised
// here so that the program ships no recorded sound. Usage: make_game_sounds FOLDER
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Samples per second; the header's byte rate and every duration passed to make() are measured
// against it.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A fixed-seed linear congruential generator, so every run writes byte-identical noise; each
// make() call starts a fresh one, so the sounds do not depend on one another's order.
struct Noise {
  std::uint32_t state = 12345;
  double next() {  // -1..1, the same sequence on every machine
    state = state * 1664525u + 1013904223u;
    // The top 24 bits of the state are scaled into [0, 1) and then mapped onto [-1, 1).
    return (state >> 8) / double(1u << 24) * 2.0 - 1.0;
  }
};

using Samples = std::vector<double>;

// The length is truncated to whole samples (0.08 s gives 1764), and `wave` is called once per
// sample with that sample's time in seconds.
Samples make(double seconds, const std::function<double(double t, Noise&)>& wave) {
  Noise noise;
  Samples out(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = wave(double(i) / kRate, noise);
  return out;
}

// Rises linearly to 1 over `attack`, then decays with time constant `decay`; with attack 0.005, t
// = 0.0025 gives 0.5.
double envelope(double t, double attack, double decay) {
  return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// A short burst of filtered noise at time `at`.
double click(double t, double at, double length, Noise& noise) {
  // Noise is drawn only inside the window, so the shared generator advances only while a click
  // sounds.
  if (t < at || t > at + length) return 0.0;
  return noise.next() * std::exp(-(t - at) / (length / 4));
}

bool write_wav(const std::filesystem::path& file, const Samples& samples) {
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&out](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i))); };
  auto u16 = [&out](std::uint16_t v) { out.put(static_cast<char>(v)); out.put(static_cast<char>(v >> 8)); };
  // Two bytes per 16-bit sample; the RIFF size adds 36 for "WAVE", the 24-byte fmt chunk and the
  // 8-byte data header.
  std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + data_bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);         // PCM
  u16(1);         // mono
  u32(kRate);
  // Byte rate and block alignment for one 2-byte channel.
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data_bytes);
  // Clamped and scaled to 28000, short of the 32767 limit; the int16-to-uint16 cast keeps the
  // two's-complement bits, which u16 writes low byte first.
  for (double s : samples) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 28000))));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_game_sounds FOLDER\n");
    return 2;
  }
  std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);

  struct Sound {
    const char* name;
    Samples samples;
  };
  const Sound sounds[] = {
      {"move.WAV", make(0.08, [](double t, Noise& n) { return 0.6 * click(t, 0, 0.04, n) + 0.4 * std::sin(2 * kPi * 900 * t) * envelope(t, 0.002, 0.015); })},
      {"movedone.WAV", make(0.45, [](double t, Noise&) {
         double first = t < 0.18 ? std::sin(2 * kPi * 660 * t) * envelope(t, 0.005, 0.06) : 0.0;
         // The second tone starts at 0.15 s, overlapping the last 0.03 s of the first.
         double second = t >= 0.15 ? std::sin(2 * kPi * 880 * (t - 0.15)) * envelope(t - 0.15, 0.005, 0.09) : 0.0;
         return 0.5 * (first + second);
       })},
      {"dice.WAV", make(0.6, [](double t, Noise& n) {
         double s = 0;
         // The seven 0.03 s windows do not overlap, so at most one click sounds at a time.
         for (double at : {0.0, 0.07, 0.16, 0.22, 0.31, 0.37, 0.45}) s += click(t, at, 0.03, n);
         return 0.7 * s;
       })},
      {"play-card.WAV", make(0.25, [](double t, Noise& n) { return 0.5 * n.next() * std::sin(kPi * t / 0.25) * (0.3 + t * 3); })},
      {"shuffle.WAV", make(0.9, [](double t, Noise& n) {
         double flutter = 0.5 + 0.5 * std::sin(2 * kPi * 28 * t);
         return 0.45 * n.next() * flutter * std::sin(kPi * t / 0.9);
       })},
      {"delete.WAV", make(0.35, [](double t, Noise&) {
         // Falls from 700 at the start to 350 by the end at 0.35 s.
         double pitch = 700 - 1000 * t;  // falling
         return 0.5 * std::sin(2 * kPi * pitch * t) * envelope(t, 0.005, 0.12);
       })},
      {"flip.WAV", make(0.15, [](double t, Noise&) {
         // Rises from 500 to 1100 over the 0.15 s.
         double pitch = 500 + 4000 * t;  // rising
         return 0.5 * std::sin(2 * kPi * pitch * t) * envelope(t, 0.003, 0.05);
       })},
  };
  for (const Sound& sound : sounds) {
    // Stops at the first file that fails; files already written are left in place.
    if (!write_wav(folder / sound.name, sound.samples)) {
      std::fprintf(stderr, "cannot write %s\n", (folder / sound.name).c_str());
      return 1;
    }
  }
  return 0;
}
