#!/usr/bin/env python3
"""Writes the app's short sounds under assets/sound: our own generated tones and chimes."""
import math, os, struct, wave

RATE = 16000
ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sound")

def tone(notes, seconds_each, volume=0.4, fade=0.02):
    frames = []
    for freq in notes:
        n = int(RATE * seconds_each)
        for i in range(n):
            env = min(1.0, i / (RATE * fade), (n - i) / (RATE * fade))
            sample = volume * env * math.sin(2 * math.pi * freq * i / RATE)
            frames.append(int(sample * 32767))
    return frames

def write(path, frames):
    full = os.path.join(ROOT, path + ".wav")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with wave.open(full, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", f) for f in frames))

SOUNDS = {
    "BGM": tone([262, 330, 392, 330, 294, 349, 440, 349], 0.5, 0.15),
    "download_finish": tone([523, 784], 0.12),
    "S1": tone([660], 0.08),
    "S2": tone([523, 659, 784], 0.1),
    "S3": tone([784, 1047], 0.12),
    "s_back-1": tone([440, 330], 0.08),
    "s_button": tone([880], 0.06),
    "s_opening scene": tone([392, 523, 659, 784], 0.15),
    "start_download": tone([392, 523], 0.08),
    "v_logo_1": tone([523, 659, 784, 1047], 0.2),
    "HearAward/heart_get": tone([784, 988, 1175], 0.1),
    "HearAward/heart_fly": tone([1175, 1568], 0.06),
    "guide_lang": tone([440, 494, 523, 587], 0.25),
    "guide_duigou": tone([659, 880], 0.1),
    "Settlement/settlement_chinese": tone([523, 587, 659, 784, 880], 0.3),
    "Settlement/settlement_english": tone([523, 659, 784, 659, 880], 0.3),
    "sing_btn": tone([740], 0.07),
    "sign_heart_shrink": tone([988, 784], 0.08),
    "sign_shrink": tone([659, 523], 0.08),
    "AtlasSound/LvGou": tone([587, 784], 0.1),
    "AtlasSound/unlock": tone([523, 784, 1047], 0.09),
}

if __name__ == "__main__":
    for name, frames in SOUNDS.items():
        write(name, frames)
