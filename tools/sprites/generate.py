#!/usr/bin/env python3
"""Writes the app's own pictures under assets/sprites (the opening page, the head pictures, the touch effect, the loading screen, the account pages' eye and tick, the rankings, the classroom pages): drawings made from shapes."""
import math, os, struct, zlib

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")

def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    full = os.path.join(ROOT, path + ".png")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(png)

def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))

def in_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1

def background(x, y, w=960, h=540):
    sky = mix((126, 200, 240), (255, 236, 196), y / h)
    if in_ellipse(x, y, 770, 110, 60, 60):
        return (255, 214, 90, 255)
    for cx, cy, rx, ry in ((180, 100, 90, 30), (250, 85, 70, 32), (560, 150, 80, 26), (620, 138, 60, 28)):
        if in_ellipse(x, y, cx, cy, rx, ry):
            return (255, 255, 255, 255)
    far = 360 + 40 * math.sin(x / 120.0)
    near = 420 + 30 * math.sin(x / 90.0 + 2)
    if y >= near:
        return (120, 190, 90, 255)
    if y >= far:
        return (160, 214, 120, 255)
    return sky + (255,)

def book(x, y, w=640, h=440):
    cover = (214, 84, 64, 255)
    page = (255, 250, 235, 255)
    line = (200, 190, 170, 255)
    if not (20 <= x < w - 20 and 40 <= y < h - 20):
        return (0, 0, 0, 0)
    sag = 18 * math.sin(math.pi * min(abs(x - w / 2), w / 2 - 20) / (w - 40))
    top = 40 + sag
    if y < top:
        return (0, 0, 0, 0)
    if x < 34 or x >= w - 34 or y >= h - 34:
        return cover
    if abs(x - w / 2) < 3:
        return (170, 150, 120, 255)
    margin_x = abs(x - w / 2)
    if 40 < margin_x < w / 2 - 60 and y > top + 50 and (y - int(top)) % 36 < 4:
        return line
    return page

HEAD_RIMS = [
    (239, 99, 81), (255, 166, 43), (250, 210, 60), (120, 200, 80), (60, 180, 160), (70, 150, 230),
    (110, 110, 220), (170, 100, 210), (230, 100, 170), (150, 110, 80), (90, 160, 110), (200, 140, 90),
]

def head(x, y, size=200, rim=(255, 255, 255)):
    c = size / 2
    r = math.hypot(x - c, y - c)
    if r > c - 2:
        return (0, 0, 0, 0)
    if r > c - 10:
        return rim + (255,)
    if y < 70 and in_ellipse(x, y, c, 80, 78, 60):
        return (92, 64, 51, 255)
    if in_ellipse(x, y, 72, 100, 9, 12) or in_ellipse(x, y, 128, 100, 9, 12):
        return (60, 40, 30, 255)
    if in_ellipse(x, y, c, 135, 26, 14) and y > 135:
        return (200, 80, 80, 255)
    return (255, 214, 180, 255)

def click_ring(x, y, size=128, radius=52.0, width=10.0):
    d = abs(math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) - radius)
    alpha = max(0.0, min(1.0, (width / 2 - d) / 1.5 + 0.5))
    return (255, 196, 92, round(alpha * 230))

def loading_sky(x, y, w=240, h=135):
    return mix((70, 140, 220), (170, 215, 250), y / h) + (255,)

CLOUD_PUFFS = [(-40, 150, 150, 90), (130, 120, 130, 100), (290, 150, 140, 80), (450, 110, 150, 110),
               (620, 140, 130, 90), (780, 115, 150, 105), (950, 150, 140, 90)]

def cloud_band(x, y, w=960, h=220):
    # A row of puffs over a flat base, so the band joins up at the screen's lower edge.
    if y >= 170:
        return (255, 255, 255, 255)
    for cx, cy, rx, ry in CLOUD_PUFFS:
        if in_ellipse(x, y, cx, cy, rx, ry):
            # A faint shade along the top of each puff gives the band some roundness.
            return (236, 244, 252, 255) if not in_ellipse(x, y, cx, cy + 12, rx, ry) else (255, 255, 255, 255)
    return (0, 0, 0, 0)

def rocket(x, y, w=360, h=160):
    c = h / 2
    if in_ellipse(x, y, 210, c, 120, 42):
        if in_ellipse(x, y, 250, c, 20, 20):
            return (90, 170, 230, 255) if not in_ellipse(x, y, 250, c, 14, 14) else (190, 230, 255, 255)
        return (214, 84, 64, 255) if x > 300 else (250, 246, 238, 255)
    fin = 100 <= x < 170 and abs(y - c) < 42 + (170 - x) * 0.55
    if fin:
        return (214, 84, 64, 255)
    flame = 20 <= x < 100 and abs(y - c) < (x - 20) * 0.32
    if flame:
        return (255, 196, 60, 255) if abs(y - c) < (x - 20) * 0.16 else (255, 130, 40, 255)
    return (0, 0, 0, 0)

def near_segment(x, y, ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= width

INK = (140, 122, 98, 255)

def eye_open(x, y, w=112, h=80):
    cx, cy = w / 2, h / 2
    if in_ellipse(x, y, cx, cy, 14, 14):
        return INK
    outer, inner = in_ellipse(x, y, cx, cy, 52, 30), in_ellipse(x, y, cx, cy, 45, 23)
    return INK if outer and not inner else (0, 0, 0, 0)

def eye_closed(x, y, w=112, h=80):
    cx, cy = w / 2, h / 2 - 10
    lid = in_ellipse(x, y, cx, cy, 52, 30) and not in_ellipse(x, y, cx, cy, 45, 23) and y > cy
    lashes = any(near_segment(x, y, cx + dx, cy + 27, cx + dx * 1.3, cy + 42, 3.5) for dx in (-30, 0, 30))
    return INK if lid or lashes else (0, 0, 0, 0)

def tick(x, y, size=80):
    green = (46, 158, 91, 255)
    on = near_segment(x, y, 14, 42, 32, 62, 6) or near_segment(x, y, 32, 62, 68, 18, 6)
    return green if on else (0, 0, 0, 0)

write_png("Start/StartBg", 960, 540, background)
write_png("Start/StartBook", 640, 440, book)
write_png("Image/UI/HeadImage/defaultHead", 200, 200, head)
for i, rim in enumerate(HEAD_RIMS, start=1):
    write_png(f"Image/UI/HeadImage/HeadPic{i}", 200, 200, lambda x, y, rim=rim: head(x, y, rim=rim))
write_png("Effect/ClickRing", 128, 128, click_ring)
write_png("Loading/Sky", 240, 135, loading_sky)
write_png("Loading/CloudBand", 960, 220, cloud_band)
write_png("Loading/Rocket", 360, 160, rocket)
write_png("Login/EyeOpen", 112, 80, eye_open)
write_png("Login/EyeClosed", 112, 80, eye_closed)
write_png("Login/Tick", 80, 80, tick)

# The account prompts: a card, two button faces, one picture per prompt, the log-in-again page.
def rounded(x, y, w, h, r):
    dx = max(r - x, 0, x - (w - 1 - r))
    dy = max(r - y, 0, y - (h - 1 - r))
    return dx * dx + dy * dy <= r * r

def prompt_card(x, y, w=1000, h=620):
    if not rounded(x, y, w, h, 56):
        return (0, 0, 0, 0)
    if not rounded(x - 8, y - 8, w - 16, h - 16, 48):
        return (255, 190, 110, 255)
    return mix((255, 252, 242), (255, 244, 222), y / h) + (255,)

def prompt_button(face, edge):
    def pixel(x, y, w=380, h=120):
        if not rounded(x, y, w, h, 60):
            return (0, 0, 0, 0)
        return (edge if y > h - 12 else face) + (255,)
    return pixel

def badge(colour, inner):
    def pixel(x, y, size=180):
        c = size / 2
        r = math.hypot(x - c, y - c)
        if r > c - 2:
            return (0, 0, 0, 0)
        shape = inner(x, y)
        if shape:
            return shape
        return colour + (255,) if r > c - 10 else mix(colour, (255, 255, 255), 0.75) + (255,)
    return pixel

WHITE, INK = (255, 255, 255, 255), (74, 59, 42, 255)

def person(x, y):
    if in_ellipse(x, y, 90, 70, 26, 28) or (in_ellipse(x, y, 90, 140, 46, 34) and y < 140):
        return (70, 150, 230, 255)
    return None

def terms(x, y):
    if 58 <= x < 122 and 42 <= y < 138:
        if abs((y - 100) - (x - 78)) < 6 and 72 <= x < 90 and 92 <= y < 114:
            return (90, 170, 90, 255)
        if abs((y - 112) + (x - 90) * 1.2) < 6 and 88 <= x < 112 and 82 <= y < 114:
            return (90, 170, 90, 255)
        if 68 <= x < 112 and (y - 52) % 14 < 4 and y < 84:
            return (190, 200, 190, 255)
        return WHITE
    return None

def question(x, y):
    if abs(math.hypot(x - 80, y - 78) - 30) < 7:
        return INK
    if abs((x - 80) - (y - 78)) < 9 and 100 <= x < 130 and 100 <= y < 130:
        return INK
    return None

def star(x, y):
    a = math.atan2(y - 92, x - 90)
    r = math.hypot(x - 90, y - 92)
    edge = 52 * (0.55 + 0.45 * math.cos(5 * (a + math.pi / 2)) ** 2)
    return (255, 190, 40, 255) if r < edge else None

def key(x, y):
    if abs(math.hypot(x - 66, y - 90) - 20) < 8:
        return (240, 170, 40, 255)
    if 86 <= x < 136 and 84 <= y < 96:
        return (240, 170, 40, 255)
    if (112 <= x < 122 or 126 <= x < 136) and 96 <= y < 112:
        return (240, 170, 40, 255)
    return None

def login_again_bg(x, y, w=960, h=540):
    base = mix((255, 240, 214), (214, 236, 250), y / h)
    for cx, cy, rr in ((120, 90, 40), (860, 120, 56), (780, 460, 34), (90, 430, 60), (480, 40, 22)):
        if in_ellipse(x, y, cx, cy, rr, rr):
            return mix(base, (255, 255, 255), 0.6) + (255,)
    return base + (255,)

write_png("Prompts/Card", 1000, 620, prompt_card)
write_png("Prompts/ButtonMain", 380, 120, prompt_button((255, 159, 67), (226, 124, 40)))
write_png("Prompts/ButtonSoft", 380, 120, prompt_button((232, 224, 208), (204, 194, 176)))
write_png("Prompts/IconAccount", 180, 180, badge((70, 150, 230), person))
write_png("Prompts/IconTerms", 180, 180, badge((90, 170, 90), terms))
write_png("Prompts/IconNoAccount", 180, 180, badge((239, 99, 81), question))
write_png("Prompts/IconShare", 180, 180, badge((230, 100, 170), star))
write_png("Prompts/IconSignedOut", 180, 180, badge((255, 166, 43), key))
write_png("Prompts/LoginAgainBg", 960, 540, login_again_bg)

# The home screen: three backgrounds and their mask layer, the hearts icon, and the icons of
# the built-in home buttons (their label pictures hold text: tools/sprites/labels.sh).
HOME_SKIES = [((120, 196, 240), (226, 244, 255), (132, 200, 110)), ((255, 190, 150), (255, 236, 206), (170, 200, 110)),
              ((150, 200, 255), (236, 230, 255), (110, 180, 150))]

def home_bg(top, low, land):
    def pixel(x, y, w=960, h=540):
        hill = 430 + 28 * math.sin(x / 110.0) + 14 * math.sin(x / 41.0 + 1)
        if y >= hill:
            return mix(land, (90, 150, 80), (y - hill) / (h - hill + 1)) + (255,)
        for cx, cy, rx, ry in ((160, 90, 80, 24), (230, 78, 60, 26), (700, 120, 90, 22), (770, 108, 56, 24)):
            if in_ellipse(x, y, cx, cy, rx, ry):
                return (255, 255, 255, 235)
        return mix(top, low, y / h) + (255,)
    return pixel

def home_mask(x, y, w=960, h=540):
    # A soft light band behind the cards, clear at the top.
    if y < 150:
        return (0, 0, 0, 0)
    return (255, 255, 255, int(70 * min(1.0, (y - 150) / 120.0)))

def hearts_icon(x, y, size=64):
    u, v = (x - size / 2) / (size / 2.3), (size / 2.2 - y) / (size / 2.3)
    inside = (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    return (239, 83, 80, 255) if inside else (0, 0, 0, 0)

def icon(colour, inner):
    face = badge(colour, inner)
    return lambda x, y: face(x * 180 / 130, y * 180 / 130)

def magnifier(x, y):
    r = math.hypot(x - 80, y - 78)
    if 26 <= r <= 38 or near_segment(x, y, 104, 104, 130, 130, 9):
        return (70, 150, 230, 255)
    return None

def calendar(x, y):
    if 50 <= x < 130 and 52 <= y < 132:
        if y < 72:
            return (239, 99, 81, 255)
        if near_segment(x, y, 66, 96, 84, 114, 5) or near_segment(x, y, 84, 114, 116, 80, 5):
            return (90, 170, 90, 255)
        return WHITE
    return None

def open_book(x, y):
    if 44 <= x < 136 and 60 <= y < 124 and abs(x - 90) > 3:
        return (255, 166, 43, 255) if y > 116 or x < 50 or x >= 130 else WHITE
    return None

write_png("Home/Bg1", 960, 540, home_bg(*HOME_SKIES[0]))
write_png("Home/Bg2", 960, 540, home_bg(*HOME_SKIES[1]))
write_png("Home/Bg3", 960, 540, home_bg(*HOME_SKIES[2]))
for i in (1, 2, 3):
    write_png(f"Home/Mask{i}", 960, 540, home_mask)
write_png("Home/Heart", 64, 64, hearts_icon)
write_png("Image/UI_2_0/HomeBtnLanImage/search1", 130, 130, icon((70, 150, 230), magnifier))
write_png("Image/UI_2_0/HomeBtnLanImage/check-in1", 130, 130, icon((239, 99, 81), calendar))
write_png("Image/UI_2_0/HomeBtnLanImage/my books1", 130, 130, icon((255, 166, 43), open_book))
write_png("Image/UI_2_0/HomeBtnLanImage/Sticker1", 130, 130, icon((230, 100, 170), star))

# The sticker album: its background, tabs, cells, the lock, tick, frame and reveal, the
# category signs, the voice button and the detail card.
def album_bg(x, y, w=960, h=540):
    base = mix((255, 183, 94), (255, 226, 170), y / h)
    for cx, cy, rr in ((90, 470, 70), (880, 80, 90), (820, 500, 40), (200, 60, 30), (520, 520, 26)):
        if in_ellipse(x, y, cx, cy, rr, rr):
            return mix(base, (255, 255, 255), 0.35) + (255,)
    return base + (255,)

def face(colour, edge, w, h, r, border=0, border_colour=None):
    def pixel(x, y):
        if not rounded(x, y, w, h, r):
            return (0, 0, 0, 0)
        if border and not rounded(x - border, y - border, w - 2 * border, h - 2 * border, max(1, r - border)):
            return border_colour + (255,)
        return (edge if y > h - 10 else colour) + (255,)
    return pixel

def lock(x, y, w=72, h=80):
    gold, dark = (255, 196, 60, 255), (190, 130, 30, 255)
    if 8 <= x < 64 and 34 <= y < 78 and rounded(x - 8, y - 34, 56, 44, 10):
        return dark if in_ellipse(x, y, 36, 52, 6, 7) or (33 <= x < 39 and 52 <= y < 66) else gold
    return dark if abs(math.hypot(x - 36, y - 34) - 18) < 5 and y < 36 else (0, 0, 0, 0)

def big_tick(x, y, w=120, h=100):
    if near_segment(x, y, 14, 52, 44, 84, 11) or near_segment(x, y, 44, 84, 108, 16, 11):
        on = near_segment(x, y, 14, 52, 44, 84, 7) or near_segment(x, y, 44, 84, 108, 16, 7)
        return (76, 190, 90, 255) if on else (255, 255, 255, 255)
    return (0, 0, 0, 0)

def frame(x, y, w=560, h=720):
    outer, inner = rounded(x, y, w, h, 40), rounded(x - 10, y - 10, w - 20, h - 20, 32)
    return (255, 200, 60, 255) if outer and not inner else (0, 0, 0, 0)

def reveal(x, y, size=820):
    c = size / 2
    r = math.hypot(x - c, y - c)
    if r > c:
        return (0, 0, 0, 0)
    a = math.atan2(y - c, x - c)
    ray = math.cos(12 * a) > 0.55
    fade = 1 - r / c
    if ray:
        return (255, 236, 150, round(200 * fade))
    return (255, 250, 220, round(90 * fade * fade))

def sparkle(x, y, size=64):
    c = size / 2
    dx, dy = abs(x - c), abs(y - c)
    return (255, 246, 170, 255) if dx * dy < 22 and dx + dy < c - 2 else (0, 0, 0, 0)

def gift(x, y, size=64):
    red, gold = (230, 80, 80, 255), (255, 210, 70, 255)
    if 8 <= x < 56 and 26 <= y < 58:
        return gold if 28 <= x < 36 else red
    if 4 <= x < 60 and 18 <= y < 28:
        return gold if 28 <= x < 36 else red
    if in_ellipse(x, y, 24, 12, 9, 7) or in_ellipse(x, y, 40, 12, 9, 7):
        return gold
    return (0, 0, 0, 0)

def egg(x, y, size=64):
    if not in_ellipse(x, y, 32, 34, 22, 28 if y < 34 else 24):
        return (0, 0, 0, 0)
    if abs(y - 30 - 5 * math.sin(x / 4.0)) < 4:
        return (90, 160, 230, 255)
    return (255, 250, 236, 255) if y < 44 else (250, 170, 200, 255)

def speaker(x, y, size=64):
    ink = (255, 255, 255, 255)
    if 8 <= x < 22 and 24 <= y < 40:
        return ink
    if 22 <= x < 40 and abs(y - 32) <= (x - 22) * 0.9 + 8:
        return ink
    return (0, 0, 0, 0)

def wave(width, height, radius):
    def pixel(x, y):
        return (255, 255, 255, 255) if abs(math.hypot(x + radius - width, y - height / 2) - radius) < 3.5 else (0, 0, 0, 0)
    return pixel

def round_button(colour, mark):
    def pixel(x, y, size=110):
        c = size / 2
        if math.hypot(x - c, y - c) > c - 2:
            return (0, 0, 0, 0)
        return mark(x, y) or colour + (255,)
    return pixel

def back_mark(x, y):
    return (255, 255, 255, 255) if near_segment(x, y, 62, 30, 40, 55, 7) or near_segment(x, y, 40, 55, 62, 80, 7) else None

def close_mark(x, y):
    return (255, 255, 255, 255) if near_segment(x, y, 34, 34, 66, 66, 7) or near_segment(x, y, 66, 34, 34, 66, 7) else None

def sticker_icon(x, y, size=72):
    if rounded(x - 6, y - 6, 60, 60, 12):
        if near_segment(x, y, 46, 66, 66, 46, 3):
            return (200, 120, 40, 255)
        return (255, 255, 255, 255) if x + y < 112 else (0, 0, 0, 0)
    return (0, 0, 0, 0)

write_png("AtlasImage/AlbumBg", 960, 540, album_bg)
write_png("AtlasImage/TabOff", 300, 130, face((214, 120, 40), (190, 100, 30), 300, 130, 34))
write_png("AtlasImage/TabOn", 300, 130, face((255, 255, 255), (240, 226, 200), 300, 130, 34, 6, (255, 196, 60)))
write_png("AtlasImage/CellNoBg", 232, 252, face((238, 232, 222), (222, 214, 200), 232, 252, 28))
write_png("AtlasImage/CellGetBg", 232, 252, face((255, 246, 214), (250, 226, 160), 232, 252, 28, 6, (255, 200, 60)))
write_png("AtlasImage/GroupCard", 560, 720, face((255, 252, 244), (255, 244, 226), 560, 720, 40))
write_png("AtlasImage/DetailCard", 1400, 820, face((255, 252, 242), (255, 244, 222), 1400, 820, 56, 8, (255, 190, 110)))
write_png("AtlasImage/CounterBg", 300, 96, face((180, 90, 20), (160, 80, 16), 300, 96, 48))
write_png("AtlasImage/ButtonMain", 380, 120, prompt_button((255, 159, 67), (226, 124, 40)))
write_png("AtlasImage/ButtonSoft", 380, 120, prompt_button((120, 180, 230), (90, 150, 200)))
write_png("AtlasImage/VoiceButton", 140, 120, face((90, 170, 230), (70, 140, 200), 140, 120, 40))
write_png("AtlasImage/BackButton", 110, 110, round_button((214, 120, 40), back_mark))
write_png("AtlasImage/CloseButton", 110, 110, round_button((239, 99, 81), close_mark))
write_png("AtlasImage/StickerIcon", 72, 72, sticker_icon)
write_png("AtlasImage/Lock", 72, 80, lock)
write_png("AtlasImage/Tick", 120, 100, big_tick)
write_png("AtlasImage/Frame", 560, 720, frame)
write_png("AtlasImage/Reveal", 820, 820, reveal)
write_png("AtlasImage/Sparkle", 64, 64, sparkle)
write_png("AtlasImage/Speaker", 64, 64, speaker)
write_png("AtlasImage/Wave1", 20, 40, wave(20, 40, 16))
write_png("AtlasImage/Wave2", 24, 60, wave(24, 60, 26))
write_png("Image/UI/AtlasImage/liwu", 64, 64, gift)
write_png("Image/UI/AtlasImage/caidan", 64, 64, egg)

# The My books tile's controls: the unlike heart, the "new" badge and the delete toggle.
def heart(x, y, size=96):
    u, v = (x - size / 2) / (size * 0.38), (size * 0.55 - y) / (size * 0.38)
    inside = (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    if not inside:
        return (0, 0, 0, 0)
    ring = (u * u * 1.25 + v * v * 1.25 - 1) ** 3 - u * u * 1.25 * (v * 1.118) ** 3 > 0
    return (255, 255, 255, 255) if ring else (236, 72, 96, 255)

def new_badge(x, y, size=80):
    c = size / 2
    a = math.atan2(y - c, x - c)
    r = math.hypot(x - c, y - c)
    if r > c * (0.86 + 0.14 * math.cos(8 * a)):
        return (0, 0, 0, 0)
    return (255, 255, 255, 255) if star(x * 180 / size, y * 184 / size) and r < c * 0.62 else (239, 68, 68, 255)

def toggle_ring(x, y, size=64):
    r = math.hypot(x - size / 2, y - size / 2)
    if r > size / 2 - 1:
        return (0, 0, 0, 0)
    return (170, 160, 146, 255) if r > size / 2 - 6 else (255, 255, 255, 230)

def toggle_check(x, y, size=64):
    r = math.hypot(x - size / 2, y - size / 2)
    if r > size / 2 - 1:
        return (0, 0, 0, 0)
    mark = near_segment(x, y, 17, 33, 28, 44, 4) or near_segment(x, y, 28, 44, 48, 22, 4)
    return (255, 255, 255, 255) if mark else (46, 158, 91, 255)

write_png("Book/LikeHeart", 96, 96, heart)
write_png("Book/NewBadge", 80, 80, new_badge)
write_png("Book/ToggleRing", 64, 64, toggle_ring)
write_png("Book/ToggleCheck", 64, 64, toggle_check)

# A book tile's marks: on the device, and free.
def down_mark(x, y, size=64):
    r = math.hypot(x - size / 2, y - size / 2)
    if r > size / 2 - 1:
        return (0, 0, 0, 0)
    arrow = near_segment(x, y, 32, 14, 32, 40, 4) or near_segment(x, y, 20, 30, 32, 42, 4) or near_segment(x, y, 44, 30, 32, 42, 4)
    tray = near_segment(x, y, 18, 49, 46, 49, 3)
    return (255, 255, 255, 255) if arrow or tray else (46, 158, 91, 255)

def free_badge(x, y, size=64):
    ribbon = y < size - 8 - abs(x - size / 2) * 0.5 if 10 <= x < size - 10 else False
    if not ribbon:
        return (0, 0, 0, 0)
    return (255, 255, 255, 255) if star(x * 180 / size, (y + 4) * 184 / size) and y < size * 0.72 else (255, 159, 67, 255)

write_png("Book/DownMark", 64, 64, down_mark)
write_png("Book/FreeBadge", 64, 64, free_badge)

# The end-of-book page: the award heart and the guide mascot.
def mascot(x, y, size=360):
    c = size / 2
    if in_ellipse(x, y, c - 70, 70, 34, 50) or in_ellipse(x, y, c + 70, 70, 34, 50):
        return (255, 176, 72, 255)  # ears
    if not in_ellipse(x, y, c, c + 20, 150, 140):
        return (0, 0, 0, 0)
    for ex in (c - 50, c + 50):
        if in_ellipse(x, y, ex, c - 5, 16, 22):
            return (58, 44, 34, 255) if not in_ellipse(x, y, ex + 5, c - 12, 5, 6) else (255, 255, 255, 255)
    if in_ellipse(x, y, c - 90, c + 40, 22, 14) or in_ellipse(x, y, c + 90, c + 40, 22, 14):
        return (255, 128, 128, 255)  # cheeks
    r = math.hypot(x - c, y - (c + 30))
    if 44 <= r <= 52 and y > c + 30:
        return (58, 44, 34, 255)  # smile
    return mix((255, 200, 90, 255), (255, 160, 60, 255), y / size)

write_png("Settlement/AwardHeart", 256, 256, lambda x, y: heart(x, y, 256))
write_png("Settlement/Mascot", 360, 360, mascot)

# The end-of-book page's return button and the like heart before it is tapped.
def back_button(x, y, size=120):
    r = math.hypot(x - size / 2, y - size / 2)
    if r > size / 2 - 1:
        return (0, 0, 0, 0)
    arrow = near_segment(x, y, 70, 32, 44, 60, 7) or near_segment(x, y, 44, 60, 70, 88, 7)
    return (255, 255, 255, 255) if arrow else (255, 159, 67, 255)

def like_off(x, y, size=96):
    c = heart(x, y, size)
    return (0, 0, 0, 0) if c[3] == 0 else ((255, 255, 255, 255) if c[0] == 255 and c[1] == 255 else (200, 190, 178, 255))

write_png("Settlement/BackButton", 120, 120, back_button)
write_png("Settlement/LikeOff", 96, 96, like_off)

# The rankings: one background per ranking, and the three buttons' cards with their emblems
# (the cards' names are label pictures: tools/sprites/labels.sh).
RANK_THEMES = {"Hot": ((255, 150, 90), (255, 232, 190), (255, 200, 120)),
               "New": ((110, 200, 170), (222, 248, 226), (160, 220, 150)),
               "Good": ((150, 140, 240), (236, 228, 255), (200, 180, 250))}

def rank_bg(top, low, dot):
    def pixel(x, y, w=960, h=540):
        hill = 470 + 20 * math.sin(x / 95.0)
        ground = mix(low, top, 0.35) if y >= hill else mix(top, low, y / h)
        for i in range(14):
            cx, cy = (i * 137) % w, 40 + (i * 211) % (h - 80)
            if in_ellipse(x, y, cx, cy, 10 + i % 4 * 6, 10 + i % 4 * 6):
                return mix(ground, dot, 0.6) + (255,)  # opaque: nothing beneath shows through
        return ground + (255,)
    return pixel

def flame(x, y):
    # A round foot under a point, with a lighter heart.
    def inside(size, foot):
        return in_ellipse(x, y, 130, foot, size, size * 0.9) or (foot - 1.8 * size <= y <= foot and
                                                                  abs(x - 130) < size * (y - foot + 1.8 * size) / (1.8 * size))
    if inside(30, 160):
        return (255, 214, 90, 255)
    return (255, 110, 60, 255) if inside(60, 150) else None

def sprout(x, y):
    if abs(x - 130) < 6 and 110 <= y <= 170:
        return (90, 160, 90, 255)
    if in_ellipse(x, y, 100, 100, 34, 18) or in_ellipse(x, y, 160, 92, 38, 20):
        return (110, 200, 110, 255)
    return None

def crown(x, y):
    if 70 <= x <= 190 and 130 <= y <= 160:
        return (255, 190, 40, 255)
    for px in (80, 130, 180):
        if near_segment(x, y, px, 70, px - 28 if px > 80 else px, 135, 10) or near_segment(x, y, px, 70, px + 28 if px < 180 else px, 135, 10):
            return (255, 190, 40, 255)
    return None

def rank_card(face, emblem):
    def pixel(x, y, w=420, h=480):
        if not rounded(x, y, w, h, 48):
            return (0, 0, 0, 0)
        if 80 <= x < 340 and 70 <= y < 270:
            mark = emblem(x - 80, y - 70 + 20)
            if mark:
                return mark
        return mix(face, (255, 255, 255), 0.15 * y / h) + (255,)
    return pixel

for name, (top, low, dot) in RANK_THEMES.items():
    write_png(f"Image/UI/BG/bg_rank{name}", 960, 540, rank_bg(top, low, dot))
write_png("Image/UI_2_0/Rank/rankCard-1", 420, 480, rank_card((240, 110, 80), flame))
write_png("Image/UI_2_0/Rank/rankCard-2", 420, 480, rank_card((130, 110, 220), crown))
write_png("Image/UI_2_0/Rank/rankCard-3", 420, 480, rank_card((60, 170, 140), sprout))


# The classroom pages: the class-code board, the seat cards, the empty class and the night sky.
def classroom_bg(x, y, w=960, h=540):
    if y > h - 90:
        return mix((214, 170, 120), (190, 146, 100), (y - h + 90) / 90) + (255,)
    return mix((250, 240, 214), (236, 222, 190), y / (h - 90)) + (255,)

def board(x, y, w=640, h=400):
    if not rounded(x, y, w, h, 24):
        return (0, 0, 0, 0)
    if not rounded(x - 22, y - 22, w - 44, h - 44, 10):
        return (176, 116, 64, 255) if y < h - 40 else (150, 96, 50, 255)
    # A piece of chalk on the tray, clear of the text the board carries.
    if near_segment(x, y, w - 150, h - 48, w - 100, h - 48, 5):
        return (240, 244, 236, 255)
    return mix((60, 118, 86), (48, 100, 72), y / h) + (255,)

def seat_frame(x, y, w=200, h=240):
    if not rounded(x, y, w, h, 30):
        return (0, 0, 0, 0)
    if not rounded(x - 8, y - 8, w - 16, h - 16, 22):
        return (255, 159, 67, 255)
    return (255, 236, 200, 90)

def empty_desk(x, y, w=360, h=280):
    top, wood, leg = (214, 150, 90, 255), (186, 124, 70, 255), (140, 96, 60, 255)
    if 30 <= x < w - 30 and 90 <= y < 124:
        return top
    if 50 <= x < w - 50 and 124 <= y < 150:
        return wood
    if (60 <= x < 80 or w - 80 <= x < w - 60) and 150 <= y < h - 20:
        return leg
    if 120 <= x < 240 and 20 <= y < 90 and rounded(x - 120, y - 20, 120, 70, 14):
        return (120, 180, 230, 255) if y < 80 else (90, 150, 200, 255)
    return (0, 0, 0, 0)

def night(x, y, size=300):
    c = size / 2
    if in_ellipse(x, y, c, c, 110, 110) and not in_ellipse(x, y, c + 50, c - 30, 96, 96):
        return (255, 214, 90, 255)
    for sx, sy in ((60, 70), (240, 220), (70, 240), (230, 60)):
        if abs(x - sx) + abs(y - sy) <= 12:
            return (255, 240, 170, 255)
    return (0, 0, 0, 0)

write_png("Classroom/Bg", 960, 540, classroom_bg)
write_png("Classroom/Board", 640, 400, board)
write_png("Classroom/SeatCard", 200, 240, face((255, 255, 255), (214, 230, 244), 200, 240, 30))
write_png("Classroom/SeatSelected", 200, 240, seat_frame)
write_png("Classroom/EmptyDesk", 360, 280, empty_desk)
write_png("Classroom/Night", 300, 300, night)
# The home screen's promotion button: a present on the badge of the function buttons.
def present(x, y):
    c = gift((x - 50) * 0.8, (y - 50) * 0.8)
    return c if c[3] else None

write_png("Home/Promote", 130, 130, icon((120, 110, 220), present))

# The classroom home: its wall with the blackboard, and the empty look of a class without assignments.
def classroom_home_bg(x, y, w=960, h=540):
    if y >= 484:
        plank = (x + (y // 18) * 37) % 120 < 3 or y % 18 < 2
        return (176, 124, 78, 255) if plank else mix((206, 152, 100), (190, 136, 86), (y - 484) / 56) + (255,)
    if y >= 474:
        return (150, 104, 64, 255)
    if 250 <= x < 710 and 14 <= y < 106:
        if not (258 <= x < 702 and 22 <= y < 98):
            return (150, 104, 64, 255)
        chalk = 640 <= x < 668 and 90 <= y < 96
        return (236, 240, 236, 255) if chalk else (62, 110, 84, 255)
    wall = mix((255, 240, 214), (250, 226, 190), y / 474)
    if (x // 48 + y // 48) % 2 == 0:
        wall = mix(wall, (255, 255, 255), 0.08)
    return wall + (255,)

def no_assignments(x, y, size=320):
    board, clip, paper = (176, 124, 78, 255), (160, 170, 180, 255), (255, 252, 242, 255)
    if 124 <= x < 196 and 20 <= y < 56 and rounded(x - 124, y - 20, 72, 36, 12):
        return clip
    if not rounded(x - 50, y - 36, 220, 270, 22):
        return (0, 0, 0, 0)
    if not rounded(x - 70, y - 66, 180, 222, 10):
        return board
    for row in (108, 148, 188, 228):
        if row <= y < row + 8 and 96 <= x < 224 - (row % 3) * 20:
            return (214, 206, 190, 255)
    return paper

write_png("Classroom/HomeBg", 960, 540, classroom_home_bg)
write_png("Classroom/NoAssignments", 320, 320, no_assignments)
# The check-in page, its tip bubble and the history: the card, day cells, reward icons (full,
# faded and future), the doubled badge, the claimed mask, the bubble, arrows and ticks.
def sign_card(x, y, w=1500, h=860):
    if not rounded(x, y, w, h, 60):
        return (0, 0, 0, 0)
    if not rounded(x - 10, y - 10, w - 20, h - 20, 50):
        return (255, 176, 90, 255)
    return mix((255, 249, 236), (255, 236, 205), y / h) + (255,)

def sign_cell(colour, edge):
    return face(colour, edge, 130, 170, 22, 4, (255, 214, 160))

def points_icon(x, y, size=96):
    c = size / 2
    r = math.hypot(x - c, y - c)
    if r > c - 4:
        return (0, 0, 0, 0)
    s = star(90 + (x - c) * 1.6, 92 + (y - c) * 1.6)
    return s if s and r < c - 14 else ((240, 160, 30, 255) if r > c - 12 else (255, 214, 90, 255))

def days_icon(x, y, size=96):
    g = gift(x * 64 / size, y * 64 / size)
    return g

def faded(pixel, alpha=110):
    def out(x, y):
        r, g, b, a = pixel(x, y)
        grey = int(0.3 * r + 0.59 * g + 0.11 * b)
        return (grey, grey, grey, min(a, alpha))
    return out

def future(pixel):
    def out(x, y):
        r, g, b, a = pixel(x, y)
        return mix((r, g, b), (255, 255, 255), 0.45) + (a,)
    return out

def double_badge(colour):
    def pixel(x, y, w=72, h=44):
        if not rounded(x, y, w, h, 20):
            return (0, 0, 0, 0)
        return colour + (255,)
    return pixel

def claimed_mask(x, y, w=130, h=170):
    if not rounded(x, y, w, h, 22):
        return (0, 0, 0, 0)
    t = big_tick(x - 5, y - 40)
    return t if t[3] else (90, 80, 70, 70)

def bubble(x, y, size=120):
    c = size / 2
    r = math.hypot(x - c, y - c)
    if r > c - 2:
        return (0, 0, 0, 0)
    return (255, 255, 255, 235) if r > c - 8 else (255, 246, 200, 70)

def tip_shape(point_x):
    def pixel(x, y, w=272, h=180):
        body = rounded(x, y, w, h - 24, 28)
        tail = y >= h - 26 and abs(x - point_x) <= (h - y) * 0.8
        return (90, 70, 60, 235) if body or tail else (0, 0, 0, 0)
    return pixel

# The enabled arrow points right and the disabled one left; the panel mirrors them as needed.
def arrow(colour, right):
    def pixel(x, y, size=80):
        c = size / 2
        if math.hypot(x - c, y - c) > c - 2:
            return (0, 0, 0, 0)
        u = size - x if right else x
        on = near_segment(u, y, 48, 22, 30, 40, 6) or near_segment(u, y, 30, 40, 48, 58, 6)
        return (255, 255, 255, 255) if on else colour + (255,)
    return pixel

def small_tick(colour):
    def pixel(x, y, size=48):
        on = near_segment(x, y, 8, 26, 20, 38, 5) or near_segment(x, y, 20, 38, 40, 12, 5)
        return colour + (255,) if on else (0, 0, 0, 0)
    return pixel

def missed(x, y, size=40):
    r = math.hypot(x - size / 2, y - size / 2)
    if r > size / 2 - 1:
        return (0, 0, 0, 0)
    on = near_segment(x, y, 12, 12, 28, 28, 3) or near_segment(x, y, 28, 12, 12, 28, 3)
    return (255, 255, 255, 255) if on else (214, 96, 86, 255)

def sign_button(colour, edge):
    return face(colour, edge, 420, 140, 70)

heart_icon = lambda x, y: heart(x, y, 96)
write_png("Sign/Card", 1500, 860, sign_card)
write_png("Sign/CellLight", 130, 170, sign_cell((255, 236, 196), (250, 212, 160)))
write_png("Sign/CellGrey", 130, 170, sign_cell((238, 234, 228), (220, 214, 206)))
write_png("Sign/Heart", 96, 96, heart_icon)
write_png("Sign/HeartFaded", 96, 96, faded(heart_icon))
write_png("Sign/Points", 96, 96, points_icon)
write_png("Sign/PointsFaded", 96, 96, faded(points_icon))
write_png("Sign/Days", 96, 96, days_icon)
write_png("Sign/DaysFaded", 96, 96, faded(days_icon))
write_png("Sign/Double", 72, 44, double_badge((239, 84, 84)))
write_png("Sign/DoubleGrey", 72, 44, double_badge((180, 176, 170)))
write_png("Sign/Mask", 130, 170, claimed_mask)
write_png("Sign/Bubble", 120, 120, bubble)
write_png("Sign/Button", 420, 140, sign_button((255, 159, 67), (226, 120, 40)))
write_png("Sign/Close", 110, 110, round_button((255, 159, 67), close_mark))
write_png("Sign/TipLeft", 272, 180, tip_shape(41))
write_png("Sign/TipMiddle", 272, 180, tip_shape(136))
write_png("Sign/TipRight", 272, 180, tip_shape(231))
# The history's icon atlas, in the panel's index order.
write_png("Sign/Records/Points", 96, 96, points_icon)
write_png("Sign/Records/PointsFuture", 96, 96, future(points_icon))
write_png("Sign/Records/Heart", 96, 96, heart_icon)
write_png("Sign/Records/HeartFuture", 96, 96, future(heart_icon))
write_png("Sign/Records/TickToday", 48, 48, small_tick((255, 255, 255)))
write_png("Sign/Records/TickPast", 48, 48, small_tick((46, 158, 91)))
write_png("Sign/Records/Days", 96, 96, days_icon)
write_png("Sign/Records/DaysFuture", 96, 96, future(days_icon))
write_png("Sign/Records/ArrowOff", 80, 80, arrow((200, 196, 190), False))
write_png("Sign/Records/ArrowOn", 80, 80, arrow((255, 159, 67), True))
write_png("Sign/Records/Missed", 40, 40, missed)


# The guide panels: the pointing finger, the speech bubble, the language choices, the tick, the reminder's clock.
SKIN, SKIN_EDGE = (255, 222, 186, 255), (196, 140, 98, 255)

def finger_parts(x, y, grow):
    # The fingertip is the picture's top-left corner region, so the finger points up and left.
    return (near_segment(x, y, 30, 26, 66, 88, 15 + grow) or in_ellipse(x, y, 100, 110, 38 + grow, 34 + grow)
            or near_segment(x, y, 66, 112, 58, 136, 12 + grow))

def finger(x, y, size=160):
    if finger_parts(x, y, 0):
        return SKIN
    return SKIN_EDGE if finger_parts(x, y, 5) else (0, 0, 0, 0)

def in_triangle(x, y, a, b, c):
    def side(p, q):
        return (x - q[0]) * (p[1] - q[1]) - (p[0] - q[0]) * (y - q[1])
    d1, d2, d3 = side(a, b), side(b, c), side(c, a)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))

def speech_bubble(x, y, w=900, h=300):
    # A rounded body with a tail at the bottom left, towards the mascot.
    edge, fill = (255, 190, 110, 255), (255, 255, 255, 255)
    bottom = h - 60
    if rounded(x - 8, y - 8, w - 16, bottom - 16, 52) or in_triangle(x, y, (96, bottom - 20), (176, bottom - 20), (66, h - 14)):
        return fill
    if rounded(x, y, w, bottom, 60) or in_triangle(x, y, (84, bottom - 8), (192, bottom - 8), (56, h - 2)):
        return edge
    return (0, 0, 0, 0)

def round_tick(x, y, size=96):
    c = size / 2
    r = math.hypot(x - c, y - c)
    if r > c - 2:
        return (0, 0, 0, 0)
    on = near_segment(x, y, 26, 50, 42, 66, 7) or near_segment(x, y, 42, 66, 72, 32, 7)
    return (255, 255, 255, 255) if on else (76, 190, 90, 255)

def clock(x, y, size=200):
    c = size / 2
    r = math.hypot(x - c, y - c)
    if r > c - 2:
        return (0, 0, 0, 0)
    if r > c - 16:
        return (239, 99, 81, 255)
    if near_segment(x, y, c, c, c, 44, 7) or near_segment(x, y, c, c, c + 42, c + 18, 7) or r < 10:
        return (74, 59, 42, 255)
    return (255, 252, 242, 255)

write_png("Guide/Finger", 160, 160, finger)
write_png("Guide/Bubble", 900, 300, speech_bubble)
write_png("Guide/LangEn", 420, 140, face((90, 160, 230), (60, 128, 200), 420, 140, 70))
write_png("Guide/LangCn", 420, 140, face((239, 99, 81), (206, 72, 58), 420, 140, 70))
write_png("Guide/Tick", 96, 96, round_tick)
write_png("Guide/Close", 110, 110, round_button((255, 159, 67), close_mark))
write_png("Guide/Clock", 200, 200, clock)
