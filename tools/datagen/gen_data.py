#!/usr/bin/env python3
"""Writes the readable build scripts data/mdata_ja.sql, data/mdata_en.sql and data/idata.sql.

Run from anywhere: python3 tools/datagen/gen_data.py
The committed .sql files are this script's output; edit the tables here, then re-run.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content_text import COMMON_STRINGS, HELP_PAGES, MISSIONS  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

N, FIRE, WATER, WIND, SOIL, LIGHT, DARK = range(7)
PHYS, MAG, CONS = 0, 1, 2
C_NORMAL, C_ATTACK, C_GUARD, C_MAGIC, C_HEAL, C_MAGIC2 = range(6)
T_SELF, T_ENEMY, T_ENEMIES, T_ALLY, T_ALLIES = range(5)

# ---------------------------------------------------------------------------
# Table layouts: (name, [(column, type)]). Column order is what the readers rely on.
# ---------------------------------------------------------------------------
I, R, S = "INTEGER", "REAL", "TEXT"

MASTER_TABLES = [
    ("m_ability", [("id", I), ("description", S), ("log_text", S), ("scope", I), ("effect_type", I),
                   ("character_type", I), ("element", I)]),
    ("m_audio", [("id", I), ("file_name", S)]),
    ("m_character", [("id", I), ("number", I), ("element", I), ("name", S), ("text", S), ("ssplayer_id", I),
                     ("change_parts_id", I), ("hp", I), ("attack", I), ("defense", I), ("speed", R),
                     ("rarity", I)]),
    ("m_character_ability", [("id", I), ("m_character_id", I), ("m_ability_id", I), ("value", I), ("level", I),
                             ("leader_only", I)]),
    ("m_character_skill", [("m_character_id", I), ("m_skill_id", I), ("level", I)]),
    ("m_common_param", [("id", I), ("value", R)]),
    ("m_common_string", [("id", I), ("text", S)]),
    ("m_effect", [("id", I), ("ssplayer_id", I), ("name", S), ("position", I)]),
    ("m_file", [("id", I), ("file_name", S)]),
    ("m_gacha_rarity_odds", [("rarity", I), ("weight", I)]),
    ("m_help", [("id", I), ("title", S), ("body", S), ("layout_file", S)]),
    ("m_item", [("id", I), ("number", I), ("m_ability_id", I), ("ability_value", I), ("max_count", I),
                ("m_quest_id", I), ("image", S)]),
    ("m_mission", [("id", I), ("name", S)]),
    ("m_mission_detail", [("id", I), ("m_mission_id", I), ("target_count", I), ("reward_diamond", I),
                          ("category", I)]),
    ("m_quest", [("id", I), ("stage", I), ("kind", I), ("name", S), ("enemy_level", I), ("boss_level", I),
                 ("background_file_id", I), ("floor_count", I), ("bgm_audio_id", I), ("boss_bgm_audio_id", I)]),
    ("m_quest_character_set", [("id", I), ("m_quest_id", I), ("m_character_id", I), ("spare", I),
                               ("capture_rate", I), ("is_boss", I)]),
    ("m_quest_condition", [("id", I), ("m_quest_id", I), ("condition_type", I), ("value", I)]),
    ("m_server", [("id", I), ("url", S), ("type", I)]),
    ("m_shop", [("id", I), ("name", S), ("description", S), ("price_type", I), ("price", S),
                ("price_format", S), ("product_type", I), ("image", S)]),
    # The skill table has two unused columns, both named "spare" in the layout; SQL needs distinct names.
    ("m_skill", [("id", I), ("name", S), ("description", S), ("element", I), ("spare", I), ("attribute", I),
                 ("category", I), ("spare2", I), ("use_count", I), ("announce", I), ("hit_rate", I)]),
    ("m_skill_detail", [("id", I), ("name", S), ("log_text", S), ("type", I), ("value", I), ("value2", I),
                        ("duration", I)]),
    ("m_skill_detail_set", [("id", I), ("m_skill_id", I), ("m_skill_detail_id", I), ("rate", I),
                            ("m_effect_id", I), ("target", I), ("timing", I)]),
    ("m_ssplayer", [("id", I), ("file_name", S), ("width", I), ("height", I)]),
    ("m_ssplayer_change_parts", [("id", I), ("part_image", S), ("replace_image", S)]),
]

USER_TABLES = [
    ("i_user", "i_user_id INTEGER PRIMARY KEY AUTOINCREMENT, uuid TEXT NOT NULL DEFAULT '0', "
               "password TEXT NOT NULL DEFAULT '', dbid INTEGER NOT NULL DEFAULT 0, coin INTEGER NOT NULL DEFAULT 0, "
               "diamond INTEGER NOT NULL DEFAULT 0, login_count INTEGER NOT NULL DEFAULT 0, "
               "login_time INTEGER NOT NULL DEFAULT 0, login_bonus INTEGER NOT NULL DEFAULT 0, "
               "last_fever_time INTEGER NOT NULL DEFAULT 0"),
    ("i_character", "i_character_id INTEGER PRIMARY KEY AUTOINCREMENT, m_character_id INTEGER NOT NULL, "
                    "level INTEGER NOT NULL DEFAULT 1, character_order INTEGER NOT NULL DEFAULT 0, "
                    "is_leader INTEGER NOT NULL DEFAULT 0, arousal INTEGER NOT NULL DEFAULT 0, "
                    "grade INTEGER NOT NULL DEFAULT 0, limit_up INTEGER NOT NULL DEFAULT 0"),
    ("i_character_skill", "i_character_skill_id INTEGER PRIMARY KEY AUTOINCREMENT, i_character_id INTEGER NOT NULL, "
                          "m_skill_id INTEGER NOT NULL, level INTEGER NOT NULL DEFAULT 1"),
    ("i_item", "i_item_id INTEGER PRIMARY KEY AUTOINCREMENT, m_item_id INTEGER NOT NULL UNIQUE, "
               "count INTEGER NOT NULL DEFAULT 1"),
    ("i_quest", "m_quest_id INTEGER NOT NULL UNIQUE, floor_clear_count INTEGER NOT NULL DEFAULT 0, "
                "clear_status INTEGER NOT NULL DEFAULT 0"),
    ("i_collection_character", "m_character_id INTEGER NOT NULL UNIQUE"),
    ("i_mission", "m_mission_detail_id INTEGER NOT NULL UNIQUE"),
    ("i_record", "i_record_id INTEGER PRIMARY KEY AUTOINCREMENT, m_mission_id INTEGER NOT NULL UNIQUE, "
                 "count INTEGER NOT NULL DEFAULT 0"),
]

# Starting state of a new player.
START_COIN = 500
START_DIAMOND = 500   # enough for the first (rarity 4) summon

# ---------------------------------------------------------------------------
# Common parameters.
# ---------------------------------------------------------------------------
COMMON_PARAMS = [
    (2, 2.0),        # tap attacks hit with half the power
    (4, 99999.0),    # diamond cap
    (6, 1.5),        # critical damage multiplier
    (7, 3.0),        # diamond drop chance in percent
    (8, 25.0),       # boss item drop chance in percent
    (9, 1.0),        # first character: Marlo
    (11, 100.0),     # character box capacity
    (12, 9999999.0),  # coin cap
    (13, 2.0),       # fever multiplier base
    (14, 1800.0),    # fever cool-down, seconds
    (15, 30.0),      # fever duration, seconds
    (16, 2.0),       # game speed during fever
    (17, 1.5),       # element advantage
    (18, 0.75),      # element disadvantage
    (19, 1.2),       # same-element bonus
    (20, 4.0),       # fixed skill: Wisp Bond
    (21, 5.0),       # skill slots
    (22, 1.0),       # summed skill buff rate, upper bound
    (23, -0.8),      # summed skill buff rate, lower bound
    (24, 0.1),       # power growth per skill level
    (26, 50.0),      # diamonds for a first boss clear
    (27, 30.0),      # daily login bonus diamonds
    (28, 5.0),       # boss fights between interstitials
    (29, 3.0),       # title visits between interstitials
    (30, 2.0),       # paralysis halves the gauge speed
    (31, 80.0),      # maximum level, rarity 4
    (32, 70.0),      # maximum level, rarity 3
    (33, 60.0),      # maximum level, rarity 2
    (34, 50.0),      # maximum level, other rarities
    (35, 600.0),     # seconds between reward videos
    (36, 1.5),       # skill uses per level factor
    (37, 1.0),       # ordinary attack skill
    (38, 2.0),       # tap attack skill
]

# ---------------------------------------------------------------------------
# Animations: fixed system animations and the id schemes of the others.
# ---------------------------------------------------------------------------
SYSTEM_ANIMATIONS = [
    (5, "sys_dead", 200, 200),
    (43, "sys_gacha_machine", 640, 1136),
    (44, "sys_capture", 200, 200),
    (89, "sys_hit", 160, 160),
    (173, "sys_diamond", 200, 200),
    (183, "sys_gacha_machine_11", 640, 1136),
    (184, "sys_capsule_open", 200, 200),
    (210, "sys_fade", 852, 1136),
    (211, "sys_item_drop", 200, 200),
]
EFFECT_SSPLAYER_BASE = 100      # effect e -> animation 100 + e, file "effect_%03d"
CHARACTER_SSPLAYER_BASE = 1000  # character c -> animation 1000 + c (players "chara_%03d")
ENEMY_FAMILY_SSPLAYER_BASE = 3000  # enemy family f -> animation 3000 + f, file "enemy_%02d"

# Texture swaps: the gacha capsule variants, and recoloured members of enemy families.
GACHA_CAPSULE_SETS = [
    (105, "capsule_1.png", "capsule_1_ssr.png"),
    (106, "capsule_1.png", "capsule_1_ur.png"),
]

# m_effect: (id, name, position)
EFFECTS = [
    (1, "hit_normal", 0), (2, "hit_fire", 0), (3, "hit_water", 0), (4, "hit_wind", 0), (5, "hit_soil", 0),
    (6, "hit_light", 0), (7, "hit_dark", 0),
    (8, "blast_fire", 3), (9, "blast_water", 3), (10, "blast_wind", 3), (11, "blast_soil", 3),
    (12, "blast_light", 3), (13, "blast_dark", 3), (14, "blast_normal", 3),
    (15, "heal", 2), (16, "heal_all", 3), (17, "buff_up", 2), (18, "buff_down", 1), (19, "ailment", 1),
    (20, "guard", 2), (21, "cure", 2), (22, "gauge", 0), (23, "reflect", 0), (24, "charge", 2), (25, "tap", 0),
]
HIT_BY_ELEMENT = {N: 1, FIRE: 2, WATER: 3, WIND: 4, SOIL: 5, LIGHT: 6, DARK: 7}
BLAST_BY_ELEMENT = {N: 14, FIRE: 8, WATER: 9, WIND: 10, SOIL: 11, LIGHT: 12, DARK: 13}
E_HEAL, E_HEAL_ALL, E_UP, E_DOWN, E_AIL, E_GUARD, E_CURE, E_GAUGE, E_REFLECT, E_CHARGE, E_TAP = \
    15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25

# ---------------------------------------------------------------------------
# Skill details: id -> (en name, ja name, en log, ja log, type, value, value2, duration)
# ---------------------------------------------------------------------------
D = {}


def detail(did, en, ja, typ, value, value2=0, duration=0, log_en="", log_ja=""):
    assert did not in D
    D[did] = (en, ja, log_en, log_ja, typ, value, value2, duration)


detail(1, "Strike", "打撃", 0, 100, 5)
detail(2, "Tap strike", "タップ攻撃", 0, 100, 0)
detail(3, "Slash", "斬撃", 0, 150, 10)
detail(4, "Heavy blow", "強打", 0, 200, 15)
detail(5, "Explosion", "爆発", 0, 280, 20)
detail(6, "Sweep", "なぎ払い", 0, 90, 5)
detail(7, "Bolt", "魔弾", 0, 140, 5)
detail(8, "Storm", "嵐撃", 0, 110, 5)
detail(9, "Finisher", "奥義", 0, 380, 25)
detail(10, "Pierce", "貫通", 0, 170, 50)
detail(11, "Heal", "回復", 1, 30)
detail(12, "Great heal", "大回復", 1, 50)
detail(13, "Mass heal", "全体回復", 1, 20)
detail(14, "Minor heal", "小回復", 1, 15)
BUFFS = [
    # id, en, ja, type, value, duration
    (20, "ATK up", "攻撃アップ", 2, 30, 20), (21, "ATK down", "攻撃ダウン", 2, -25, 15),
    (22, "DEF up", "防御アップ", 3, 30, 20), (23, "DEF down", "防御ダウン", 3, -25, 15),
    (24, "Speed up", "速度アップ", 4, 30, 20), (25, "Speed down", "速度ダウン", 4, -30, 15),
    (26, "Max HP up", "最大HPアップ", 5, 20, 30),
    (27, "Critical up", "会心率アップ", 6, 20, 20), (28, "Critical damage up", "会心ダメージアップ", 7, 50, 20),
    (29, "Damage up", "与ダメージアップ", 8, 25, 20), (30, "Damage cut", "被ダメージ軽減", 9, 25, 20),
    (31, "Healing up", "回復力アップ", 10, 30, 20),
    (32, "Hit up", "命中アップ", 11, 20, 20), (33, "Hit down", "命中ダウン", 11, -30, 15),
    (34, "Magic ATK up", "魔攻アップ", 12, 30, 20), (35, "Magic ATK down", "魔攻ダウン", 12, -25, 15),
    (36, "Magic DEF up", "魔防アップ", 13, 30, 20), (37, "Magic DEF down", "魔防ダウン", 13, -25, 15),
    (38, "Magic damage up", "魔法与ダメージアップ", 14, 25, 20), (39, "Magic damage cut", "魔法被ダメージ軽減", 15, 25, 20),
    (40, "Fire ward", "炎耐性アップ", 16, 40, 20), (41, "Water ward", "水耐性アップ", 17, 40, 20),
    (42, "Wind ward", "風耐性アップ", 18, 40, 20), (43, "Soil ward", "土耐性アップ", 19, 40, 20),
    (44, "Light ward", "光耐性アップ", 20, 40, 20), (45, "Dark ward", "闇耐性アップ", 21, 40, 20),
    (46, "Fury", "闘気", 30, 15, 20), (47, "Bulwark", "堅守", 31, 15, 20),
    (48, "Focus", "集中", 32, 15, 20), (49, "Aegis", "守護", 33, 15, 20),
]
for did, en, ja, typ, value, dur in BUFFS:
    sign = "!" if value > 0 else "..."
    detail(did, en, ja, typ, value, 0, dur, en + sign, ja + ("！" if value > 0 else "…"))
detail(50, "Attack seal", "攻撃封印", 40, 100, 0, 8)
detail(51, "Skill seal", "スキル封印", 41, 100, 0, 8)
detail(52, "Poison", "毒", 42, 5, 0, 20)
detail(53, "Regeneration", "リジェネ", 43, 8, 0, 20)
detail(54, "Paralysis", "麻痺", 44, 30, 0, 12)
detail(55, "Sleep", "睡眠", 45, 60, 0, 10)
detail(56, "Panic", "混乱", 46, 40, 0, 10)
detail(57, "Provoke", "挑発", 47, 80, 0, 12)
detail(58, "Cover", "かばう", 48, 70, 0, 15)
detail(59, "Reflect attacks", "物理反射", 50, 50, 0, 12)
detail(60, "Reflect magic", "魔法反射", 51, 50, 0, 12)
detail(61, "Gauge push", "ゲージ減少", 60, 30)
detail(62, "Gauge boost", "ゲージ増加", 60, -20)
detail(63, "Guard", "ガード", 61, 50, 0)
detail(64, "Iron guard", "鉄壁", 61, 80, 0)
detail(65, "Dispel", "強化解除", 80, 0)
detail(66, "Purify", "弱体解除", 81, 0)
detail(67, "Cure poison", "毒回復", 82, 0)
detail(68, "Cure paralysis", "麻痺回復", 83, 0)
detail(69, "Wake up", "睡眠回復", 84, 0)
detail(70, "Calm", "混乱回復", 85, 0)
detail(71, "Soothe", "挑発解除", 86, 0)
detail(72, "Free arms", "攻撃封印解除", 87, 0)
detail(73, "Free voice", "スキル封印解除", 88, 0)
detail(74, "Cure one", "状態異常回復", 89, 0)
detail(75, "Charge", "溜め", -1, 0)

# ---------------------------------------------------------------------------
# Skills: id -> dict; rows are (detail, rate, effect, target, timing).
# ---------------------------------------------------------------------------
SK = {}


def skill(sid, en, ja, den, dja, element, attr, cat, uses, hit, rows, announce=1):
    assert sid not in SK
    SK[sid] = dict(en=en, ja=ja, den=den, dja=dja, element=element, attr=attr, cat=cat, uses=uses, hit=hit,
                   rows=rows, announce=announce)


skill(1, "Attack", "攻撃", "An ordinary attack.", "通常攻撃。", N, PHYS, C_NORMAL, -1, 95,
      [(1, 100, 1, T_ENEMY, 0)], announce=0)
skill(2, "Tap Strike", "タップアタック", "The leader's attack when you tap.", "タップしたときのリーダーの攻撃。",
      N, PHYS, C_NORMAL, -1, 100, [(2, 100, E_TAP, T_ENEMY, 0)], announce=0)
skill(3, "Swap", "交代", "Changes places with a member of the box.", "ボックスのキャラクターと交代する。",
      N, PHYS, C_NORMAL, -1, 100, [], announce=0)
skill(4, "Wisp Bond", "ウィスプの絆", "Raises the party's defence and heals it over time.",
      "味方全体の防御を上げ、徐々に回復させる。", N, MAG, C_GUARD, 2, 100,
      [(22, 100, E_UP, T_ALLIES, 0), (53, 100, E_UP, T_ALLIES, 1)])
for sid, en, ja in [(5, "Bite", "かみつき"), (6, "Tackle", "たいあたり"), (7, "Claw", "ひっかき"),
                    (8, "Peck", "つつく"), (9, "Slam", "たたきつけ")]:
    skill(sid, en, ja, "An ordinary attack.", "通常攻撃。", N, PHYS, C_NORMAL, -1, 95, [(1, 100, 1, T_ENEMY, 0)],
          announce=0)

EL_EN = {N: "Power", FIRE: "Flame", WATER: "Aqua", WIND: "Gale", SOIL: "Rock", LIGHT: "Holy", DARK: "Shadow"}
EL_JA = {N: "パワー", FIRE: "フレイム", WATER: "アクア", WIND: "ゲイル", SOIL: "ロック", LIGHT: "ホーリー", DARK: "シャドウ"}
SLASH = {}
for i, el in enumerate([N, FIRE, WATER, WIND, SOIL, LIGHT, DARK]):
    sid = 10 + i
    SLASH[el] = sid
    skill(sid, EL_EN[el] + " Slash", EL_JA[el] + "スラッシュ", "Slashes one enemy.", "敵単体を斬りつける。",
          el, PHYS, C_ATTACK, 5, 95, [(3, 100, HIT_BY_ELEMENT[el], T_ENEMY, 0)])
AOE = {}
for el, sid, en, ja in [(FIRE, 17, "Fireball", "ファイアボール"), (WATER, 18, "Tidal Wave", "タイダルウェイブ"),
                        (WIND, 19, "Whirlwind", "ワールウィンド"), (SOIL, 20, "Quake", "クエイク"),
                        (LIGHT, 21, "Radiance", "レディアンス"), (DARK, 22, "Dark Nova", "ダークノヴァ")]:
    AOE[el] = sid
    skill(sid, en, ja, "Magic that strikes all enemies.", "敵全体を魔法で攻撃する。", el, MAG, C_MAGIC, 3, 90,
          [(8, 100, BLAST_BY_ELEMENT[el], T_ENEMIES, 1)])
BOLT = {}
for el, sid, en, ja, extra in [
        (FIRE, 23, "Flare Bolt", "フレアボルト", []),
        (WATER, 24, "Frost Bolt", "フロストボルト", [(25, 50, E_DOWN, T_ENEMY, 0)]),
        (WIND, 25, "Thunder Bolt", "サンダーボルト", [(54, 30, E_AIL, T_ENEMY, 0)]),
        (SOIL, 26, "Stone Bolt", "ストーンボルト", [(23, 50, E_DOWN, T_ENEMY, 0)]),
        (LIGHT, 27, "Light Bolt", "ライトボルト", [(33, 40, E_DOWN, T_ENEMY, 0)]),
        (DARK, 28, "Curse Bolt", "カースボルト", [(52, 50, E_AIL, T_ENEMY, 0)])]:
    BOLT[el] = sid
    skill(sid, en, ja, "Magic that strikes one enemy, sometimes with a side effect.",
          "敵単体を魔法で攻撃する。追加効果が出ることもある。", el, MAG, C_MAGIC2, 4, 95,
          [(7, 100, HIT_BY_ELEMENT[el], T_ENEMY, 0)] + extra)

skill(31, "War Cry", "ウォークライ", "Raises the party's attack.", "味方全体の攻撃を上げる。", N, MAG, C_MAGIC, 3, 100,
      [(20, 100, E_UP, T_ALLIES, 0)])
skill(32, "Iron Wall", "アイアンウォール", "Raises the party's defence and cuts damage.", "味方全体の防御を上げ、被ダメージを減らす。",
      SOIL, MAG, C_GUARD, 3, 100, [(22, 100, E_UP, T_ALLIES, 0), (30, 100, E_UP, T_ALLIES, 0)])
skill(33, "Haste", "ヘイスト", "Speeds up the party.", "味方全体の速度を上げる。", WIND, MAG, C_MAGIC, 3, 100,
      [(24, 100, E_UP, T_ALLIES, 0)])
skill(34, "Vitality", "バイタリティ", "Raises the party's maximum HP.", "味方全体の最大HPを上げる。", LIGHT, MAG, C_MAGIC, 3, 100,
      [(26, 100, E_UP, T_ALLIES, 0)])
skill(35, "Eagle Eye", "イーグルアイ", "Sharpens the user's aim and critical hits.", "自分の命中と会心を高める。", WIND, MAG,
      C_MAGIC, 3, 100, [(27, 100, E_UP, T_SELF, 0), (28, 100, E_UP, T_SELF, 0), (32, 100, E_UP, T_SELF, 0)])
skill(36, "Berserk", "バーサーク", "Greatly raises the user's damage but lowers its defence.",
      "自分の与ダメージを大きく上げるが防御が下がる。", FIRE, MAG, C_MAGIC, 3, 100,
      [(29, 100, E_UP, T_SELF, 0), (46, 100, E_UP, T_SELF, 0), (23, 100, E_DOWN, T_SELF, 0)])
skill(37, "Mana Surge", "マナサージ", "Raises the party's magic power.", "味方全体の魔法の力を高める。", DARK, MAG, C_MAGIC, 3, 100,
      [(34, 100, E_UP, T_ALLIES, 0), (38, 100, E_UP, T_ALLIES, 0), (48, 100, E_UP, T_ALLIES, 0)])
skill(38, "Spell Ward", "スペルウォード", "Protects the party from magic.", "味方全体を魔法から守る。", WATER, MAG, C_GUARD, 3, 100,
      [(36, 100, E_UP, T_ALLIES, 0), (39, 100, E_UP, T_ALLIES, 0), (49, 100, E_UP, T_ALLIES, 0)])
skill(39, "Blessing", "ブレッシング", "Raises the party's healing and cuts damage.", "味方全体の回復力を上げ、被ダメージを減らす。",
      LIGHT, MAG, C_HEAL, 3, 100, [(31, 100, E_UP, T_ALLIES, 0), (47, 100, E_UP, T_ALLIES, 0)])
skill(40, "Elemental Veil", "エレメンタルヴェール", "Wards the party against every element.", "味方全体の全属性耐性を上げる。",
      N, MAG, C_GUARD, 2, 100, [(d, 100, E_UP, T_ALLIES, 0) for d in range(40, 46)])
skill(41, "Intimidate", "威圧", "Lowers the attack of all enemies.", "敵全体の攻撃と魔攻を下げる。", DARK, MAG, C_MAGIC, 3, 90,
      [(21, 80, E_DOWN, T_ENEMIES, 0), (35, 80, E_DOWN, T_ENEMIES, 0)])
skill(42, "Slow Mist", "スローミスト", "Slows all enemies and pushes their gauges back.", "敵全体を遅くし、ゲージを減らす。",
      WATER, MAG, C_MAGIC, 3, 90, [(25, 70, E_DOWN, T_ENEMIES, 0), (61, 70, E_GAUGE, T_ENEMIES, 0)])
skill(43, "Corrode", "コロード", "Lowers an enemy's defences.", "敵単体の防御と魔防を下げる。", DARK, MAG, C_MAGIC2, 3, 95,
      [(23, 90, E_DOWN, T_ENEMY, 0), (37, 90, E_DOWN, T_ENEMY, 0)])
skill(44, "Seal Strike", "シールストライク", "Strikes and may seal the enemy's attacks.", "攻撃し、敵の物理攻撃を封じることがある。",
      N, PHYS, C_ATTACK, 4, 95, [(1, 100, 1, T_ENEMY, 0), (50, 40, E_AIL, T_ENEMY, 0)])
skill(45, "Silence", "サイレンス", "Seals an enemy's magic.", "敵単体の魔法を封じる。", DARK, MAG, C_MAGIC2, 3, 90,
      [(51, 70, E_AIL, T_ENEMY, 0)])
skill(46, "Venom Fang", "ベノムファング", "Bites and may poison.", "かみついて毒にすることがある。", DARK, PHYS, C_ATTACK, 5, 95,
      [(3, 100, 7, T_ENEMY, 0), (52, 60, E_AIL, T_ENEMY, 0)])
skill(47, "Regrowth", "リグロウ", "Heals the party a little and keeps healing it.", "味方全体を少し回復し、徐々に回復させる。",
      SOIL, MAG, C_HEAL, 4, 100, [(14, 100, E_HEAL, T_ALLIES, 0), (53, 100, E_HEAL, T_ALLIES, 0)])
skill(48, "Stun Needle", "スタンニードル", "A piercing strike that may paralyse.", "貫く一撃。麻痺させることがある。", N, PHYS,
      C_ATTACK, 4, 95, [(10, 100, 1, T_ENEMY, 0), (54, 40, E_AIL, T_ENEMY, 0)])
skill(49, "Lullaby", "ララバイ", "Puts enemies to sleep.", "敵全体を眠らせる。", LIGHT, MAG, C_MAGIC, 2, 90,
      [(55, 50, E_AIL, T_ENEMIES, 0)])
skill(50, "Confuse", "コンフューズ", "Throws enemies into panic.", "敵全体を混乱させる。", DARK, MAG, C_MAGIC, 2, 90,
      [(56, 40, E_AIL, T_ENEMIES, 0)])
skill(51, "Provoke", "プロヴォーク", "Draws the enemies' anger and hardens the user.", "敵全体を挑発し、自分の防御を上げる。",
      N, MAG, C_GUARD, 3, 100, [(57, 80, E_AIL, T_ENEMIES, 0), (22, 100, E_UP, T_SELF, 0)])
skill(52, "Protect", "プロテクト", "Shields the party: single attacks hit the user instead.", "味方をかばい、単体攻撃を引き受ける。",
      SOIL, MAG, C_GUARD, 3, 100, [(58, 100, E_GUARD, T_ALLIES, 0)])
skill(53, "Mirror Shield", "ミラーシールド", "Reflects physical attacks.", "物理攻撃を反射する。", LIGHT, MAG, C_GUARD, 2, 100,
      [(59, 100, E_REFLECT, T_SELF, 0)])
skill(54, "Spell Mirror", "スペルミラー", "Reflects magic.", "魔法攻撃を反射する。", WATER, MAG, C_GUARD, 2, 100,
      [(60, 100, E_REFLECT, T_SELF, 0)])
skill(55, "Quick Step", "クイックステップ", "Fills the party's gauges.", "味方全体のゲージを増やす。", WIND, MAG, C_MAGIC, 3, 100,
      [(62, 100, E_GAUGE, T_ALLIES, 0)])
skill(56, "Guard", "ガード", "Halves damage until the next turn.", "次のターンまでダメージを半減する。", N, PHYS, C_GUARD, 5, 100,
      [(63, 100, E_GUARD, T_SELF, 0)])
skill(57, "Fortress", "フォートレス", "Guards firmly and covers the party.", "鉄壁の守りで味方をかばう。", SOIL, PHYS, C_GUARD, 3,
      100, [(64, 100, E_GUARD, T_SELF, 0), (58, 100, E_GUARD, T_ALLIES, 0)])
skill(58, "Dispel", "ディスペル", "Removes the enemies' strengthening.", "敵全体の強化を解除する。", LIGHT, MAG, C_MAGIC, 3, 100,
      [(65, 100, E_CURE, T_ENEMIES, 0)])
skill(59, "Purify", "ピュリファイ", "Removes the party's weakening and one ailment.", "味方全体の弱体と状態異常を1つ解除する。",
      LIGHT, MAG, C_HEAL, 3, 100, [(66, 100, E_CURE, T_ALLIES, 0), (74, 100, E_CURE, T_ALLIES, 0)])
skill(60, "Antidote", "アンチドート", "Cures poison and paralysis.", "毒と麻痺を治す。", WATER, MAG, C_HEAL, 3, 100,
      [(67, 100, E_CURE, T_ALLIES, 0), (68, 100, E_CURE, T_ALLIES, 0)])
skill(61, "Wake Up", "ウェイクアップ", "Cures sleep, panic and anger.", "睡眠・混乱・挑発を治す。", LIGHT, MAG, C_HEAL, 3, 100,
      [(69, 100, E_CURE, T_ALLIES, 0), (70, 100, E_CURE, T_ALLIES, 0), (71, 100, E_CURE, T_ALLIES, 0)])
skill(62, "Unseal", "アンシール", "Lifts attack and skill seals.", "攻撃封印とスキル封印を解除する。", N, MAG, C_HEAL, 3, 100,
      [(72, 100, E_CURE, T_ALLIES, 0), (73, 100, E_CURE, T_ALLIES, 0)])
skill(63, "Heal", "ヒール", "Heals one ally.", "味方単体を回復する。", WATER, MAG, C_HEAL, 5, 100,
      [(11, 100, E_HEAL, T_ALLY, 0)])
skill(64, "Great Heal", "グレートヒール", "Heals one ally a lot.", "味方単体を大きく回復する。", LIGHT, MAG, C_HEAL, 4, 100,
      [(12, 100, E_HEAL, T_ALLY, 0)])
skill(65, "Mass Heal", "マスヒール", "Heals the whole party.", "味方全体を回復する。", LIGHT, MAG, C_HEAL, 3, 100,
      [(13, 100, E_HEAL_ALL, T_ALLIES, 1)])
skill(66, "First Aid", "ファーストエイド", "A one-off remedy that heals one ally a lot.", "味方単体を大きく回復する使い切りの薬。",
      N, CONS, C_HEAL, 1, 100, [(12, 100, E_HEAL, T_ALLY, 0)])
skill(67, "Bomb", "ボム", "A one-off bomb that blasts all enemies.", "敵全体を吹き飛ばす使い切りの爆弾。", FIRE, CONS,
      C_ATTACK, 1, 100, [(5, 100, 8, T_ENEMIES, 1)])
skill(68, "Elixir", "エリクサー", "A one-off draught that heals and purifies the party.", "味方全体を回復し弱体を解除する使い切りの霊薬。",
      LIGHT, CONS, C_HEAL, 1, 100, [(13, 100, E_HEAL_ALL, T_ALLIES, 1), (66, 100, E_CURE, T_ALLIES, 0)])
FINISHER = {}
for el, sid, en, ja, cat, rows in [
        (FIRE, 69, "Inferno", "インフェルノ", C_ATTACK, [(9, 100, 2, T_ENEMY, 0), (21, 50, E_DOWN, T_ENEMY, 0)]),
        (WATER, 70, "Maelstrom", "メイルストロム", C_MAGIC, [(8, 100, 9, T_ENEMIES, 1), (25, 50, E_DOWN, T_ENEMIES, 0)]),
        (WIND, 71, "Tempest", "テンペスト", C_MAGIC, [(8, 100, 10, T_ENEMIES, 1), (61, 60, E_GAUGE, T_ENEMIES, 0)]),
        (SOIL, 72, "Earthshaker", "アースシェイカー", C_ATTACK, [(6, 100, 11, T_ENEMIES, 1), (54, 30, E_AIL, T_ENEMIES, 0)]),
        (LIGHT, 73, "Judgement", "ジャッジメント", C_MAGIC2, [(9, 100, 6, T_ENEMY, 0), (65, 100, E_CURE, T_ENEMY, 0)]),
        (DARK, 74, "Oblivion", "オブリビオン", C_MAGIC, [(8, 100, 13, T_ENEMIES, 1), (56, 30, E_AIL, T_ENEMIES, 0)]),
        (N, 75, "Prism Ray", "プリズムレイ", C_MAGIC2, [(10, 100, 14, T_ENEMIES, 1)])]:
    FINISHER[el] = sid
    attr = PHYS if cat == C_ATTACK else MAG
    skill(sid, en, ja, "A mighty technique.", "強力な奥義。", el, attr, cat, 2, 90, rows)
skill(76, "Starfall", "スターフォール", "Rains stars on all enemies.", "敵全体に星を降らせる。", LIGHT, PHYS, C_ATTACK, 2, 95,
      [(9, 100, 12, T_ENEMIES, 1)])
skill(77, "Moonlit Waltz", "月下の円舞", "Two swift cuts, then a step ahead.", "素早い二連撃のあと、ゲージを増やす。", DARK, PHYS,
      C_ATTACK, 3, 95, [(4, 100, 7, T_ENEMY, 0), (4, 100, 7, T_ENEMY, 0), (62, 100, E_GAUGE, T_SELF, 0)])
skill(78, "Coral Aria", "珊瑚のアリア", "Heals the party and keeps healing it.", "味方全体を回復し、徐々に回復させる。", WATER, MAG,
      C_HEAL, 3, 100, [(12, 100, E_HEAL_ALL, T_ALLIES, 1), (53, 100, E_HEAL, T_ALLIES, 0)])
skill(79, "Thunderclap", "サンダークラップ", "Thunder on all enemies that may paralyse.", "敵全体に雷を落とし、麻痺させることがある。",
      WIND, MAG, C_MAGIC, 3, 90, [(8, 100, 10, T_ENEMIES, 1), (54, 40, E_AIL, T_ENEMIES, 0)])
skill(80, "Dragon Breath", "ドラゴンブレス", "Burning breath on all enemies.", "敵全体に灼熱の息を吐く。", FIRE, MAG, C_MAGIC, 3, 90,
      [(8, 100, 8, T_ENEMIES, 1), (52, 30, E_AIL, T_ENEMIES, 0)])
# Skills of enemies.
skill(81, "Slime Splash", "スライムスプラッシュ", "Splashes all foes.", "全体に粘液を飛ばす。", N, MAG, C_MAGIC, 3, 90,
      [(6, 100, 14, T_ENEMIES, 1)])
skill(82, "Roar", "咆哮", "A roar that weakens all foes.", "咆哮で全体の攻撃を下げる。", N, MAG, C_MAGIC, 3, 100,
      [(75, 100, E_CHARGE, T_SELF, 0), (21, 70, E_DOWN, T_ENEMIES, 0)])
skill(83, "Spore Cloud", "胞子の霧", "Spores that put to sleep and poison.", "眠りと毒を誘う胞子。", SOIL, MAG, C_MAGIC, 3, 90,
      [(55, 40, E_AIL, T_ENEMIES, 0), (52, 40, E_AIL, T_ENEMIES, 0)])
skill(84, "Haunt", "たたり", "A curse that confuses and silences.", "混乱させ、スキルを封じる呪い。", DARK, MAG, C_MAGIC, 3, 90,
      [(56, 35, E_AIL, T_ENEMIES, 0), (51, 30, E_AIL, T_ENEMIES, 0)])
skill(85, "Dive Bomb", "急降下", "Dives at one foe.", "単体に急降下する。", WIND, PHYS, C_ATTACK, 5, 95,
      [(4, 100, 4, T_ENEMY, 0)])
skill(86, "Shell Guard", "シェルガード", "Hides in its shell and reflects blows.", "殻にこもり、攻撃を跳ね返す。", WATER, PHYS,
      C_GUARD, 3, 100, [(63, 100, E_GUARD, T_SELF, 0), (59, 50, E_REFLECT, T_SELF, 0)])
skill(87, "Knight's Oath", "騎士の誓い", "Hardens its side and provokes all foes.", "味方の防御を上げ、敵を挑発する。", LIGHT, MAG,
      C_GUARD, 3, 100, [(22, 100, E_UP, T_ALLIES, 0), (57, 60, E_AIL, T_ENEMIES, 0)])
skill(88, "Dragon Rage", "竜の怒り", "Fury that strikes all foes.", "全体を怒りの一撃で襲う。", FIRE, PHYS, C_ATTACK, 2, 90,
      [(9, 100, 8, T_ENEMIES, 1)])
skill(89, "Crystal Beam", "クリスタルビーム", "A beam that pierces; the crystal then reflects magic.", "貫く光線のあと、魔法を反射する。",
      LIGHT, MAG, C_MAGIC2, 3, 95, [(10, 100, 6, T_ENEMY, 0), (60, 100, E_REFLECT, T_SELF, 0)])
skill(90, "Void Collapse", "虚無の崩壊", "Crushes all foes and strips their strengthening.", "全体を押し潰し、強化を消し去る。",
      DARK, MAG, C_MAGIC, 2, 90, [(9, 100, 13, T_ENEMIES, 1), (65, 100, E_CURE, T_ENEMIES, 0)])

# ---------------------------------------------------------------------------
# Abilities: id -> (en desc, ja desc, en log, ja log, scope, effect, element)
# ---------------------------------------------------------------------------
AB = {}


def ability(aid, en, ja, scope, effect, element=-1, log=True):
    assert aid not in AB
    AB[aid] = (en, ja, en if log else "", ja if log else "", scope, effect, element)


OWN = [(1, "ATK +%d%%", "攻撃+%d%%", 2), (2, "DEF +%d%%", "防御+%d%%", 3), (3, "Speed +%d%%", "速度+%d%%", 4),
       (4, "Max HP +%d%%", "最大HP+%d%%", 5), (5, "Critical chance +%d%%", "会心率+%d%%", 6),
       (6, "Critical damage +%d%%", "会心ダメージ+%d%%", 7), (7, "Damage dealt +%d%%", "与ダメージ+%d%%", 8),
       (8, "Damage taken -%d%%", "被ダメージ-%d%%", 9), (9, "Healing +%d%%", "回復力+%d%%", 10),
       (10, "Hit +%d%%", "命中+%d%%", 11), (11, "Magic ATK +%d%%", "魔攻+%d%%", 12),
       (12, "Magic DEF +%d%%", "魔防+%d%%", 13), (13, "Magic damage dealt +%d%%", "魔法与ダメージ+%d%%", 14),
       (14, "Magic damage taken -%d%%", "魔法被ダメージ-%d%%", 15),
       (15, "Fire damage taken -%d%%", "炎被ダメージ-%d%%", 16), (16, "Water damage taken -%d%%", "水被ダメージ-%d%%", 17),
       (17, "Wind damage taken -%d%%", "風被ダメージ-%d%%", 18), (18, "Soil damage taken -%d%%", "土被ダメージ-%d%%", 19),
       (19, "Light damage taken -%d%%", "光被ダメージ-%d%%", 20), (20, "Dark damage taken -%d%%", "闇被ダメージ-%d%%", 21),
       (21, "Extra damage +%d%%", "追加与ダメージ+%d%%", 30), (22, "Extra guard -%d%%", "追加被ダメージ-%d%%", 31),
       (23, "Extra magic damage +%d%%", "追加魔法与ダメージ+%d%%", 32),
       (24, "Extra magic guard -%d%%", "追加魔法被ダメージ-%d%%", 33),
       (25, "Resists attack seal %d%%", "攻撃封印耐性%d%%", 40), (26, "Resists skill seal %d%%", "スキル封印耐性%d%%", 41),
       (27, "Resists poison %d%%", "毒耐性%d%%", 42), (29, "Resists paralysis %d%%", "麻痺耐性%d%%", 44),
       (30, "Resists sleep %d%%", "睡眠耐性%d%%", 45), (31, "Resists panic %d%%", "混乱耐性%d%%", 46)]
for aid, en, ja, eff in OWN:
    ability(aid, en, ja, 1, eff)
PARTY = [(41, "Party ATK +%d%%", "味方全体の攻撃+%d%%", 2, -1), (42, "Party DEF +%d%%", "味方全体の防御+%d%%", 3, -1),
         (43, "Party speed +%d%%", "味方全体の速度+%d%%", 4, -1), (44, "Party max HP +%d%%", "味方全体の最大HP+%d%%", 5, -1),
         (45, "Party magic ATK +%d%%", "味方全体の魔攻+%d%%", 12, -1), (46, "Party healing +%d%%", "味方全体の回復力+%d%%", 10, -1),
         (47, "Party critical chance +%d%%", "味方全体の会心率+%d%%", 6, -1),
         (48, "Party damage taken -%d%%", "味方全体の被ダメージ-%d%%", 9, -1),
         (49, "Fire allies ATK +%d%%", "炎属性の味方の攻撃+%d%%", 2, FIRE),
         (50, "Water allies ATK +%d%%", "水属性の味方の攻撃+%d%%", 2, WATER),
         (51, "Wind allies ATK +%d%%", "風属性の味方の攻撃+%d%%", 2, WIND),
         (52, "Soil allies ATK +%d%%", "土属性の味方の攻撃+%d%%", 2, SOIL),
         (53, "Light allies ATK +%d%%", "光属性の味方の攻撃+%d%%", 2, LIGHT),
         (54, "Dark allies ATK +%d%%", "闇属性の味方の攻撃+%d%%", 2, DARK),
         (55, "Neutral allies ATK +%d%%", "無属性の味方の攻撃+%d%%", 2, N),
         (56, "Party resists poison %d%%", "味方全体の毒耐性%d%%", 42, -1),
         (57, "Party resists sleep %d%%", "味方全体の睡眠耐性%d%%", 45, -1),
         (58, "Party resists paralysis %d%%", "味方全体の麻痺耐性%d%%", 44, -1)]
for aid, en, ja, eff, el in PARTY:
    ability(aid, en, ja, 0, eff, el)
SCENE = [(60, "Coins from hits +%d%%", "攻撃で得るコイン+%d%%", 100),
         (61, "Boss item drop chance up (+%d)", "ボスのアイテムドロップ率アップ（+%d）", 101),
         (62, "Befriend chance up (+%d)", "敵が仲間になる確率アップ（+%d）", 102),
         (63, "Diamond drop chance up (+%d)", "ダイヤドロップ率アップ（+%d）", 103),
         (64, "Fever lasts %d%% longer", "フィーバー時間+%d%%", 104),
         (65, "Fever recharges %d%% faster", "フィーバー待ち時間-%d%%", 105),
         (66, "Fever multiplier +%d%%", "フィーバー倍率+%d%%", 106),
         (67, "Tap power +%d%%", "タップ攻撃力+%d%%", 107),
         (68, "Character box +%d", "キャラクターボックス+%d", 108),
         (69, "Coin cap +%d", "コイン上限+%d", 109)]
for aid, en, ja, eff in SCENE:
    ability(aid, en, ja, 0, eff)

# ---------------------------------------------------------------------------
# Characters.
# ---------------------------------------------------------------------------
ROLE_BASE = {  # hp, atk, def, speed (gauge seconds)
    "atk": (3000, 1300, 800, 4.0), "tank": (4200, 900, 1200, 5.0), "heal": (3200, 850, 900, 4.5),
    "mage": (2800, 1250, 750, 4.5), "speed": (2800, 1100, 800, 3.2), "support": (3400, 1000, 1000, 4.2),
}
RARITY_FACTOR = {1: 0.85, 2: 1.0, 3: 1.25, 4: 1.5}
# Base stats are scaled up so that level-1 values (base x 9 / 918) stay clear of integer truncation.
STAT_SCALE = 4
ROLE_STAT_ABILITY = {"atk": 1, "tank": 2, "heal": 9, "mage": 11, "speed": 3, "support": 4}
ROLE_RESIST = {"atk": 25, "tank": 29, "heal": 27, "mage": 26, "speed": 30, "support": 31}
ELEMENT_CUT_ABILITY = {FIRE: 15, WATER: 16, WIND: 17, SOIL: 18, LIGHT: 19, DARK: 20}
ELEMENT_PARTY_ATK = {FIRE: 49, WATER: 50, WIND: 51, SOIL: 52, LIGHT: 53, DARK: 54, N: 55}
ROLE_PARTY = {"atk": 41, "tank": 42, "heal": 46, "mage": 45, "speed": 43, "support": 44}

# id, en, ja, element, rarity, role
PLAYERS = [
    (1, "Marlo", "マーロ", N, 2, "atk"),
    (2, "Pebble", "ペブル", N, 1, "tank"),
    (3, "Kindle", "キンドル", FIRE, 1, "atk"),
    (4, "Droplet", "ドロップレット", WATER, 1, "heal"),
    (5, "Breezy", "ブリージー", WIND, 1, "speed"),
    (6, "Clod", "クロッド", SOIL, 1, "tank"),
    (7, "Glimmer", "グリマー", LIGHT, 1, "heal"),
    (8, "Smudge", "スマッジ", DARK, 1, "mage"),
    (9, "Ashling", "アッシュリング", FIRE, 1, "mage"),
    (10, "Puddle", "パドル", WATER, 1, "tank"),
    (11, "Twig", "トゥイッグ", WIND, 1, "atk"),
    (12, "Flint", "フリント", FIRE, 2, "atk"),
    (13, "Coral", "コーラル", WATER, 2, "heal"),
    (14, "Zephyr", "ゼファー", WIND, 2, "speed"),
    (15, "Loam", "ローム", SOIL, 2, "tank"),
    (16, "Halo", "ハロ", LIGHT, 2, "heal"),
    (17, "Murk", "マーク", DARK, 2, "mage"),
    (18, "Tinder", "ティンダー", FIRE, 2, "speed"),
    (19, "Brine", "ブライン", WATER, 2, "mage"),
    (20, "Gust", "ガスト", WIND, 2, "atk"),
    (21, "Quartz", "クォーツ", SOIL, 2, "support"),
    (22, "Lumen", "ルーメン", LIGHT, 2, "mage"),
    (23, "Shade", "シェイド", DARK, 2, "atk"),
    (24, "Bolt", "ボルト", N, 2, "speed"),
    (25, "Tumble", "タンブル", N, 2, "tank"),
    (26, "Mossy", "モッシー", SOIL, 2, "heal"),
    (27, "Blaze Knight", "ブレイズナイト", FIRE, 3, "atk"),
    (28, "Tide Sage", "タイドセージ", WATER, 3, "heal"),
    (29, "Storm Dancer", "ストームダンサー", WIND, 3, "speed"),
    (30, "Granite Guard", "グラニットガード", SOIL, 3, "tank"),
    (31, "Dawn Cleric", "ドーンクレリック", LIGHT, 3, "heal"),
    (32, "Night Witch", "ナイトウィッチ", DARK, 3, "mage"),
    (33, "Magma Archer", "マグマアーチャー", FIRE, 3, "mage"),
    (34, "Frost Lancer", "フロストランサー", WATER, 3, "atk"),
    (35, "Sky Ranger", "スカイレンジャー", WIND, 3, "support"),
    (36, "Iron Monk", "アイアンモンク", N, 3, "tank"),
    (37, "Sun Paladin", "サンパラディン", LIGHT, 3, "tank"),
    (38, "Hex Duelist", "ヘクスデュエリスト", DARK, 3, "speed"),
    (39, "Pyrelord Ignis", "炎帝イグニス", FIRE, 4, "atk"),
    (40, "Leviathan Maris", "海竜マリス", WATER, 4, "mage"),
    (41, "Tempest Sylph", "嵐精シルフ", WIND, 4, "speed"),
    (42, "Titan Gaia", "巨神ガイア", SOIL, 4, "tank"),
    (43, "Seraph Lux", "熾天使ルクス", LIGHT, 4, "heal"),
    (44, "Abyss Nox", "深淵のノクス", DARK, 4, "mage"),
    (45, "Prism Wisp", "虹玉ウィスプ", N, 4, "support"),
    (90, "Star Knight Aurel", "星騎士アウレル", LIGHT, 4, "atk"),
    (97, "Moon Fox Kaguya", "月狐カグヤ", DARK, 4, "speed"),
    (99, "Coral Empress Nerea", "珊瑚姫ネレア", WATER, 4, "heal"),
    (103, "Thunder Roc Raiga", "雷鳥ライガ", WIND, 4, "mage"),
    (104, "Ember Dragon Vulca", "炎竜ヴルカ", FIRE, 4, "tank"),
]
# Leader-only scene bonus of the featured characters: (ability, value).
FEATURED_LEADER = {90: (60, 30), 97: (62, 200), 99: (64, 20), 103: (67, 30), 104: (63, 100)}
SIGNATURE = {90: 76, 97: 77, 99: 78, 103: 79, 104: 80}

ROLE_SKILLS = {
    # role -> function(element) giving the learn plan [(level slot index, skill)]
    "atk": lambda el: [SLASH[el], 31 if el in (N, WIND, LIGHT) else 36, BOLT.get(el, 44), SLASH[el], FINISHER[el]],
    "tank": lambda el: [56, 51, 32, 57 if el in (SOIL, N) else 52, 72 if el == SOIL else 53],
    "heal": lambda el: [63, 60 if el == WATER else 47, 64, 65, 59 if el == LIGHT else 39],
    "mage": lambda el: [BOLT.get(el, 44), AOE.get(el, 75), 43 if el == DARK else (45 if el == WIND else 41), 37,
                        FINISHER[el]],
    "speed": lambda el: [SLASH[el], 33, 35, 55, 48],
    "support": lambda el: [40 if el != WATER else 38, 42, 58, 61 if el == LIGHT else 62, 49 if el != DARK else 50],
}
LEARN_LEVELS = {1: [1, 10, 25], 2: [1, 8, 20, 35], 3: [1, 8, 20, 35, 50], 4: [1, 5, 15, 30, 45]}

CHARS = []          # (id, number, element, en, ja, text_en, text_ja, ssplayer, parts, hp, atk, def, speed, rarity)
CHAR_SKILLS = []    # (char, skill, level)
CHAR_ABILITIES = []  # (char, ability, value, level, leader_only)
PLAYER_SSPLAYER = []  # (id, file, w, h)


def player_character(cid, en, ja, el, rarity, role):
    hp, atk, df, spd = ROLE_BASE[role]
    f = RARITY_FACTOR[rarity]
    # Small per-character variation keeps characters of one role apart.
    v = 1.0 + ((cid * 37) % 11 - 5) / 100.0
    speed = round(max(2.5, spd - (0.3 if rarity == 4 else 0.0) + ((cid * 13) % 5 - 2) / 10.0), 2)
    text_en = "A %s of the %s element." % (role_en(role), ELEMENT_EN[el])
    text_ja = "%s属性の%s。" % (ELEMENT_JA[el], role_ja(role))
    CHARS.append((cid, cid, el, en, ja, text_en, text_ja, CHARACTER_SSPLAYER_BASE + cid, 0,
                  int(hp * f * v) * STAT_SCALE, int(atk * f * v) * STAT_SCALE, int(df * f * v) * STAT_SCALE,
                  speed, rarity))
    PLAYER_SSPLAYER.append((CHARACTER_SSPLAYER_BASE + cid, "chara_%03d" % cid, 140, 160))
    plan = ROLE_SKILLS[role](el)
    levels = LEARN_LEVELS[rarity]
    taken = set()

    def learn(skill_id, level):
        assert level not in taken, (cid, level)
        taken.add(level)
        CHAR_SKILLS.append((cid, skill_id, level))

    if rarity == 1:
        learn(1, 0)  # a fielded enemy needs an ordinary attack; learn level 0 keeps it out of the learn list
    for skill_id, level in zip(plan, levels):
        learn(skill_id, level)
    if cid in SIGNATURE:
        learn(4, 2)
        learn(SIGNATURE[cid], 55)
    elif rarity == 4:
        learn(plan[0], 60)  # masters its first skill once more
    if cid == 1:
        learn(4, 12)
    if role == "heal" and rarity >= 2:
        learn(66, 12)
    if role == "atk" and el == FIRE and rarity >= 2:
        learn(67, 12)
    if role == "heal" and rarity == 4:
        learn(68, 40)
    # Abilities.
    stat = ROLE_STAT_ABILITY[role]
    if rarity == 1:
        CHAR_ABILITIES.append((cid, stat, 10, 10, 0))
    elif rarity == 2:
        CHAR_ABILITIES.append((cid, stat, 15, 5, 0))
        CHAR_ABILITIES.append((cid, ROLE_RESIST[role], 30, 25, 0))
        if cid == 1:
            CHAR_ABILITIES.append((cid, 55, 10, 1, 1))
    elif rarity == 3:
        CHAR_ABILITIES.append((cid, stat, 20, 1, 0))
        if el in ELEMENT_CUT_ABILITY:
            CHAR_ABILITIES.append((cid, ELEMENT_CUT_ABILITY[el], 20, 15, 0))
        else:
            CHAR_ABILITIES.append((cid, 8, 10, 15, 0))
        CHAR_ABILITIES.append((cid, ROLE_PARTY[role], 5, 30, 0))
        CHAR_ABILITIES.append((cid, 5, 10, 45, 0))
    else:
        if cid in FEATURED_LEADER:
            a, val = FEATURED_LEADER[cid]
            CHAR_ABILITIES.append((cid, a, val, 1, 1))
        else:
            CHAR_ABILITIES.append((cid, ELEMENT_PARTY_ATK[el], 15, 1, 1))
        CHAR_ABILITIES.append((cid, stat, 25, 10, 0))
        CHAR_ABILITIES.append((cid, ROLE_RESIST[role], 50, 25, 0))
        CHAR_ABILITIES.append((cid, ROLE_PARTY[role], 8, 40, 0))
        CHAR_ABILITIES.append((cid, 21 if role in ("atk", "speed", "tank") else 23, 10, 55, 0))


ELEMENT_EN = {N: "neutral", FIRE: "fire", WATER: "water", WIND: "wind", SOIL: "soil", LIGHT: "light", DARK: "dark"}
ELEMENT_JA = {N: "無", FIRE: "炎", WATER: "水", WIND: "風", SOIL: "土", LIGHT: "光", DARK: "闇"}


def role_en(role):
    return {"atk": "fighter", "tank": "defender", "heal": "healer", "mage": "mage", "speed": "skirmisher",
            "support": "supporter"}[role]


def role_ja(role):
    return {"atk": "戦士", "tank": "守り手", "heal": "癒し手", "mage": "魔法使い", "speed": "遊撃手",
            "support": "支援役"}[role]


for p in PLAYERS:
    player_character(*p)

# Enemy families: index -> (en, ja, ordinary attack, family skill)
FAMILIES = {
    0: ("slime", 6, 81), 1: ("bat", 5, 85), 2: ("golem", 9, 82), 3: ("wolf", 5, 82), 4: ("mushroom", 6, 83),
    5: ("ghost", 7, 84), 6: ("bird", 8, 85), 7: ("crab", 7, 86), 8: ("knight", 9, 87), 9: ("dragon", 7, 88),
}
# id, en, ja, element, family, boss, (hp, atk, def, speed), extra skills at level 1 for bosses
ENEMIES = [
    (1001, "Green Slime", "グリーンスライム", WIND, 0, False, (1800, 800, 500, 5.0)),
    (1002, "Red Slime", "レッドスライム", FIRE, 0, False, (1800, 850, 480, 5.0)),
    (1003, "Blue Slime", "ブルースライム", WATER, 0, False, (1900, 780, 520, 5.0)),
    (1004, "Cave Bat", "ケイブバット", DARK, 1, False, (1500, 900, 420, 3.8)),
    (1005, "Fire Bat", "ファイアバット", FIRE, 1, False, (1500, 950, 420, 3.8)),
    (1006, "Mudling", "マッドリング", SOIL, 2, False, (2300, 800, 700, 5.5)),
    (1007, "Stone Golem", "ストーンゴーレム", SOIL, 2, False, (2800, 900, 900, 6.0)),
    (1008, "Grey Wolf", "グレイウルフ", N, 3, False, (2000, 1000, 550, 4.0)),
    (1009, "Frost Wolf", "フロストウルフ", WATER, 3, False, (2000, 1050, 560, 4.0)),
    (1010, "Spore Cap", "スポアキャップ", SOIL, 4, False, (2100, 850, 600, 5.0)),
    (1011, "Venom Cap", "ベノムキャップ", DARK, 4, False, (2000, 900, 580, 5.0)),
    (1012, "Wisp Ghost", "ウィスプゴースト", DARK, 5, False, (1800, 1000, 500, 4.5)),
    (1013, "Lantern Ghost", "ランタンゴースト", LIGHT, 5, False, (1800, 1000, 520, 4.5)),
    (1014, "Sparrowhawk", "スパロウホーク", WIND, 6, False, (1900, 1050, 520, 3.6)),
    (1015, "Thunder Bird", "サンダーバード", WIND, 6, False, (2000, 1100, 540, 3.8)),
    (1016, "Shell Crab", "シェルクラブ", WATER, 7, False, (2400, 900, 900, 5.5)),
    (1017, "Magma Crab", "マグマクラブ", FIRE, 7, False, (2400, 950, 880, 5.5)),
    (1018, "Rust Knight", "ラストナイト", N, 8, False, (2600, 1100, 800, 5.0)),
    (1019, "Holy Knight", "ホーリーナイト", LIGHT, 8, False, (2600, 1100, 850, 5.0)),
    (1020, "Black Knight", "ブラックナイト", DARK, 8, False, (2700, 1200, 800, 5.0)),
    (1021, "Wyvern", "ワイバーン", WIND, 9, False, (2800, 1250, 750, 4.2)),
    (1022, "Fire Drake", "ファイアドレイク", FIRE, 9, False, (2900, 1300, 760, 4.5)),
    (1023, "King Slime", "キングスライム", N, 0, True, (7000, 1200, 800, 5.5)),
    (1024, "Golem Lord", "ゴーレムロード", SOIL, 2, True, (8000, 1300, 1100, 6.0)),
    (1025, "Alpha Wolf", "アルファウルフ", WATER, 3, True, (8000, 1500, 900, 4.0)),
    (1026, "Mushroom Queen", "マッシュクイーン", DARK, 4, True, (8500, 1400, 950, 5.0)),
    (1027, "Phantom Lord", "ファントムロード", DARK, 5, True, (9000, 1550, 950, 4.5)),
    (1028, "Storm Roc", "ストームロック", WIND, 6, True, (9500, 1650, 1000, 4.0)),
    (1029, "Sacred Knight", "聖騎士長", LIGHT, 8, True, (10500, 1750, 1150, 5.0)),
    (1030, "Elder Dragon", "エルダードラゴン", FIRE, 9, True, (12000, 1900, 1200, 4.5)),
    (1031, "Crystal Colossus", "クリスタルコロッサス", LIGHT, 2, True, (11000, 1700, 1300, 6.0)),
    (1032, "Void Dragon", "虚無竜", DARK, 9, True, (14000, 2100, 1300, 4.5)),
    (1033, "Golden Slime", "ゴールデンスライム", LIGHT, 0, False, (2200, 700, 900, 4.0)),
]
BOSS_SKILLS = {1023: [81, 82], 1024: [82, 20, 32], 1025: [24, 42], 1026: [83, 28], 1027: [84, 22, 50],
               1028: [85, 79], 1029: [87, 64, 21], 1030: [88, 80, 82], 1031: [89, 53, 21], 1032: [90, 74, 45]}
ENEMY_ELEMENT_SKILL = {FIRE: 23, WATER: 24, WIND: 25, SOIL: 26, LIGHT: 27, DARK: 28, N: 44}
ENEMY_SSPLAYER = []
ENEMY_PARTS = []   # (set id, part, replace)


def enemy_character(eid, en, ja, el, fam, boss, stats):
    hp, atk, df, spd = stats
    fam_name, normal, fam_skill = FAMILIES[fam]
    first_of_family = min(e[0] for e in ENEMIES if e[4] == fam) == eid
    parts = 0 if first_of_family else eid
    if parts:
        ENEMY_PARTS.append((parts, "enemy_%02d_body.png" % fam, "enemy_%02d_body_%d.png" % (fam, eid)))
    text_en = "A %s of the %s element." % ("boss " + fam_name if boss else fam_name, ELEMENT_EN[el])
    text_ja = "%s属性の%s。" % (ELEMENT_JA[el], "ボス" if boss else "モンスター")
    CHARS.append((eid, eid, el, en, ja, text_en, text_ja, ENEMY_FAMILY_SSPLAYER_BASE + fam, parts,
                  hp * STAT_SCALE, atk * STAT_SCALE, df * STAT_SCALE, spd, 1))
    CHAR_SKILLS.append((eid, normal, 0))
    if boss:
        for i, s in enumerate(BOSS_SKILLS[eid]):
            CHAR_SKILLS.append((eid, s, 2 + i))
        CHAR_ABILITIES.append((eid, 42, 10, 1, 1))   # the boss hardens its escort
        CHAR_ABILITIES.append((eid, 8, 15, 1, 0))
    else:
        CHAR_SKILLS.append((eid, fam_skill, 10))
        CHAR_SKILLS.append((eid, ENEMY_ELEMENT_SKILL[el], 25))
        CHAR_SKILLS.append((eid, 56 if fam in (2, 7, 8) else 46 if fam in (1, 4, 5) else 10, 40))
        if el in ELEMENT_CUT_ABILITY:
            CHAR_ABILITIES.append((eid, ELEMENT_CUT_ABILITY[el], 15, 20, 0))


for e in ENEMIES:
    enemy_character(*e)
for fam, (fam_name, _, _) in FAMILIES.items():
    big = fam in (2, 9)
    ENEMY_SSPLAYER.append((ENEMY_FAMILY_SSPLAYER_BASE + fam, "enemy_%02d" % fam, 220 if big else 160,
                           220 if big else 160))

# ---------------------------------------------------------------------------
# Quests.
# ---------------------------------------------------------------------------
# id, stage, kind, en, ja, enemy level, boss level, background file, floors, bgm, boss bgm,
# ordinary enemies [(id, capture)], boss wave [(id, capture)]
QUESTS = [
    # Quests 1-2 are beaten by a level-1 party of the starter and its catches (no level-up yet).
    (1, 1, 0, "Meadow Path", "草原の小道", 1, 1, 1, 4, 1, 11,
     [(1001, 15), (1002, 15), (1003, 15), (2, 12), (11, 12)], [(1023, 5), (1001, 10)]),
    (2, 2, 0, "Echo Caves", "こだまの洞窟", 2, 4, 2, 8, 2, 11,
     [(1004, 10), (1005, 10), (1006, 10), (1007, 8), (6, 8), (8, 8)], [(1024, 3), (1006, 6), (1007, 5)]),
    (3, 3, 0, "Frost Lake", "氷の湖", 10, 15, 3, 10, 3, 11,
     [(1009, 6), (1003, 7), (1016, 6), (4, 6), (10, 6)], [(1025, 2), (1009, 4), (1009, 4)]),
    (4, 4, 0, "Mushroom Woods", "きのこの森", 19, 24, 4, 12, 4, 12,
     [(1010, 6), (1011, 6), (1008, 6), (5, 5), (7, 5)], [(1026, 2), (1010, 4), (1011, 4)]),
    (5, 5, 0, "Haunted Manor", "幽霊屋敷", 26, 31, 5, 15, 5, 12,
     [(1012, 5), (1013, 5), (1004, 6), (3, 5), (9, 5)], [(1027, 1), (1012, 3), (1013, 3)]),
    (6, 6, 0, "Sky Cliffs", "天空の崖", 33, 39, 6, 18, 6, 12,
     [(1014, 5), (1015, 5), (1021, 4), (5, 5), (11, 5)], [(1028, 1), (1014, 3), (1015, 3)]),
    (7, 7, 0, "Fallen Citadel", "落日の城塞", 41, 47, 7, 20, 7, 13,
     [(1018, 4), (1019, 4), (1020, 4), (1017, 5)], [(1029, 1), (1019, 3), (1020, 3)]),
    (8, 8, 0, "Dragon Peak", "竜の峰", 50, 57, 8, 25, 8, 13,
     [(1021, 4), (1022, 4), (1017, 4), (1020, 4)], [(1030, 1), (1022, 2), (1022, 2), (1021, 2)]),
    (9, 0, 1, "Crystal Cavern", "水晶の洞窟", 38, 45, 10, 10, 9, 13,
     [(1033, 10), (1013, 5), (1006, 5), (7, 5)], [(1031, 1), (1033, 5), (1033, 5)]),
    (10, 0, 1, "Void Rift", "虚無の裂け目", 60, 70, 11, 15, 10, 13,
     [(1020, 3), (1012, 3), (1022, 3), (1027, 1)], [(1032, 1), (1027, 2), (1030, 1)]),
]
# quest -> [(condition type, value)]
QUEST_CONDITIONS = {9: [(0, 8), (2, 9)], 10: [(1, 500), (0, 20), (2, 32)]}
AUDIO = [(i, "bgm_quest_%02d.mp3" % i) for i in range(1, 11)] + \
        [(10 + i, "bgm_boss_%02d.mp3" % i) for i in range(1, 4)]
FILES = [(i, "bg_area_%02d.png" % i) for i in range(1, 12)]   # 9 is the arena's background

# ---------------------------------------------------------------------------
# Items: id, en, ja, ability, value per piece, max count, quest (0 = shop only)
# ---------------------------------------------------------------------------
ITEMS = [
    (1, "Coin Purse", "コインの財布", 69, 1000000, 5, 0),
    (2, "Lucky Clover", "幸運のクローバー", 62, 100, 5, 0),
    (3, "Meadow Clover", "草原のクローバー", 60, 5, 5, 1),
    (4, "Slime Jelly", "スライムゼリー", 44, 2, 10, 1),
    (5, "Wooden Shield", "木の盾", 42, 2, 10, 1),
    (6, "Sparrow Feather", "スズメの羽根", 43, 1, 10, 1),
    (7, "Cave Crystal", "洞窟の水晶", 45, 2, 10, 2),
    (8, "Bat Wing", "コウモリの翼", 62, 50, 5, 2),
    (9, "Golem Core", "ゴーレムの核", 42, 3, 10, 2),
    (10, "Echo Bell", "こだまの鈴", 64, 5, 5, 2),
    (11, "Frost Shard", "氷のかけら", 50, 3, 10, 3),
    (12, "Lake Pearl", "湖の真珠", 46, 3, 10, 3),
    (13, "Crab Shell", "カニの甲羅", 48, 2, 10, 3),
    (14, "Wolf Fang", "オオカミの牙", 41, 2, 10, 3),
    (15, "Spore Pouch", "胞子袋", 56, 10, 5, 4),
    (16, "Toadstool", "毒キノコ", 61, 100, 5, 4),
    (17, "Moss Charm", "苔のお守り", 52, 3, 10, 4),
    (18, "Forest Flute", "森の笛", 66, 5, 5, 4),
    (19, "Ghost Lantern", "幽霊のランタン", 53, 3, 10, 5),
    (20, "Cursed Doll", "呪いの人形", 54, 3, 10, 5),
    (21, "Old Key", "古びた鍵", 63, 30, 5, 5),
    (22, "Candle", "ろうそく", 57, 10, 5, 5),
    (23, "Storm Feather", "嵐の羽根", 51, 3, 10, 6),
    (24, "Cloud Cotton", "雲の綿", 43, 2, 10, 6),
    (25, "Thunder Egg", "雷のたまご", 67, 5, 10, 6),
    (26, "Sky Map", "天空の地図", 65, 2, 5, 6),
    (27, "Knight Crest", "騎士の紋章", 42, 4, 10, 7),
    (28, "Holy Relic", "聖遺物", 46, 4, 10, 7),
    (29, "Black Banner", "黒の軍旗", 47, 1, 10, 7),
    (30, "Treasury Seal", "宝物庫の印", 69, 500000, 5, 7),
    (31, "Dragon Scale", "竜のうろこ", 49, 4, 10, 8),
    (32, "Dragon Heart", "竜の心臓", 41, 4, 10, 8),
    (33, "Ancient Coin", "古代の金貨", 60, 10, 5, 8),
    (34, "Great Chest", "大きな宝箱", 68, 10, 5, 8),
    (35, "Crystal Heart", "水晶の心", 45, 5, 10, 9),
    (36, "Prism Shard", "プリズムのかけら", 55, 4, 10, 9),
    (37, "Golden Jelly", "黄金のゼリー", 60, 15, 5, 9),
    (38, "Crystal Bell", "水晶の鈴", 58, 15, 5, 9),
    (39, "Void Pearl", "虚無の真珠", 54, 5, 10, 10),
    (40, "Rift Compass", "裂け目の羅針盤", 62, 100, 5, 10),
    (41, "Star Fragment", "星のかけら", 41, 5, 10, 10),
    (42, "Eternal Flame", "永遠の炎", 66, 10, 5, 10),
    (65, "Quick Ember", "せっかちな火種", 65, 4, 5, 0),
    (94, "Hourglass of Zeal", "熱情の砂時計", 64, 10, 5, 0),
    (95, "Diamond Lens", "ダイヤのレンズ", 63, 50, 5, 0),
    (96, "Treasure Compass", "宝探しの羅針盤", 61, 200, 5, 0),
    (97, "Tapper's Glove", "連打のグローブ", 67, 10, 10, 0),
    (98, "Festival Drum", "祭りの太鼓", 66, 10, 5, 0),
    (99, "Bigger Box", "大きなボックス", 68, 20, 5, 0),
]
# Shop rows: product type -> (item, base price, description en, ja); the item follows the fixed mapping.
SHOP = [
    (1, 2, 300, "Enemies join your box more often.", "敵が仲間になりやすくなる。"),
    (3, 96, 300, "Bosses drop items more often.", "ボスがアイテムを落としやすくなる。"),
    (4, 95, 400, "Enemies drop diamonds more often.", "敵がダイヤを落としやすくなる。"),
    (5, 94, 300, "Fever lasts longer.", "フィーバーが長く続く。"),
    (6, 65, 400, "Fever comes back sooner.", "フィーバーの待ち時間が短くなる。"),
    (7, 98, 500, "Fever pays even more.", "フィーバー中の倍率が上がる。"),
    (8, 97, 200, "Taps hit harder.", "タップ攻撃が強くなる。"),
    (9, 99, 200, "Room for more characters.", "キャラクターボックスが広がる。"),
    (10, 1, 500, "Hold more coins.", "コインの上限が増える。"),
]

# ---------------------------------------------------------------------------
# Missions: (record type, category, [(target, reward)])
# ---------------------------------------------------------------------------
LADDERS = [
    (1, 0, [(10, 10), (50, 20), (100, 30), (300, 50), (1000, 100), (3000, 150), (10000, 300)]),
    (2, 0, [(1000, 10), (10000, 30), (100000, 50), (1000000, 100), (10000000, 300)]),
    (3, 0, [(0, 100)]),
    (4, 0, [(1, 10), (5, 20), (10, 30), (20, 50), (40, 100), (80, 200)]),
    (5, 0, [(1, 10), (10, 20), (50, 50), (100, 100), (300, 200), (1000, 300)]),
    (6, 0, [(100, 10), (1000, 30), (5000, 50), (20000, 100), (100000, 300)]),
    (7, 0, [(1, 20), (5, 30), (20, 50), (50, 100), (100, 200)]),
    (8, 0, [(1, 30), (3, 50), (5, 100), (8, 150), (10, 300)]),
    (9, 1, [(1, 20), (5, 30), (10, 50), (30, 100), (50, 150), (100, 300)]),
    (10, 1, [(100, 30), (300, 50), (500, 100), (1000, 200), (2000, 300)]),
]
SERVERS = [(1, "http://127.0.0.1:8642", 0)]
GACHA_ODDS = [(2, 70), (3, 25), (4, 5)]


# ---------------------------------------------------------------------------
# Rows of every master table for one language (0 English, 1 Japanese).
# ---------------------------------------------------------------------------
def master_rows(lang):
    def t(pair):
        return pair[lang]

    rows = {}
    rows["m_ability"] = [(aid, a[0 + lang], a[2 + lang], a[4], a[5], -1, a[6]) for aid, a in sorted(AB.items())]
    rows["m_audio"] = list(AUDIO)
    rows["m_character"] = [(c[0], c[1], c[2], c[3 + lang], c[5 + lang]) + tuple(c[7:]) for c in CHARS]
    rows["m_character_ability"] = [(i + 1,) + a for i, a in enumerate(CHAR_ABILITIES)]
    rows["m_character_skill"] = list(CHAR_SKILLS)
    rows["m_common_param"] = list(COMMON_PARAMS)
    rows["m_common_string"] = [(sid, t(COMMON_STRINGS[sid])) for sid in sorted(COMMON_STRINGS)]
    rows["m_effect"] = [(eid, EFFECT_SSPLAYER_BASE + eid, name, pos) for eid, name, pos in EFFECTS]
    rows["m_file"] = list(FILES)
    rows["m_gacha_rarity_odds"] = list(GACHA_ODDS)
    rows["m_help"] = [(i + 1, h[0 + lang], h[2 + lang], "") for i, h in enumerate(HELP_PAGES)]
    rows["m_item"] = [(it[0], it[0], it[3], it[4], it[5], it[6], "item_%03d.png" % it[0]) for it in ITEMS]
    rows["m_mission"] = [(mid, t(MISSIONS[mid])) for mid in sorted(MISSIONS)]
    details = []
    for mtype, cat, steps in LADDERS:
        for target, reward in steps:
            details.append((len(details) + 1, mtype, target, reward, cat))
    rows["m_mission_detail"] = details
    rows["m_quest"] = [(q[0], q[1], q[2], q[3 + lang]) + tuple(q[5:11]) for q in QUESTS]
    sets = []
    for q in QUESTS:
        for cid, cap in q[11]:
            sets.append((len(sets) + 1, q[0], cid, 0, cap, 0))
        for cid, cap in q[12]:
            sets.append((len(sets) + 1, q[0], cid, 0, cap, 1))
    rows["m_quest_character_set"] = sets
    conds = []
    for qid in sorted(QUEST_CONDITIONS):
        for ctype, value in QUEST_CONDITIONS[qid]:
            conds.append((len(conds) + 1, qid, ctype, value))
    rows["m_quest_condition"] = conds
    rows["m_server"] = list(SERVERS)
    item_by_id = {it[0]: it for it in ITEMS}
    rows["m_shop"] = [(i + 1, item_by_id[item][1 + lang], s[3 + lang], 0, str(price), "%d", ptype,
                       "shop_%02d.png" % ptype)
                      for i, s in enumerate(SHOP) for (ptype, item, price) in [s[:3]]]
    rows["m_skill"] = [(sid, s["en" if lang == 0 else "ja"], s["den" if lang == 0 else "dja"], s["element"], 0,
                        s["attr"], s["cat"], 0, s["uses"], s["announce"], s["hit"]) for sid, s in sorted(SK.items())]
    rows["m_skill_detail"] = [(did, d[0 + lang], d[2 + lang], d[4], d[5], d[6], d[7]) for did, d in sorted(D.items())]
    dsets = []
    for sid, s in sorted(SK.items()):
        for det, rate, eff, target, timing in s["rows"]:
            dsets.append((len(dsets) + 1, sid, det, rate, eff, target, timing))
    rows["m_skill_detail_set"] = dsets
    ss = list(SYSTEM_ANIMATIONS)
    ss += [(EFFECT_SSPLAYER_BASE + eid, "effect_%03d" % eid, 852 if pos == 3 else 200, 600 if pos == 3 else 200)
           for eid, _, pos in EFFECTS]
    ss += PLAYER_SSPLAYER + ENEMY_SSPLAYER
    rows["m_ssplayer"] = sorted(ss)
    rows["m_ssplayer_change_parts"] = list(GACHA_CAPSULE_SETS) + ENEMY_PARTS
    return rows


def sql_value(v):
    if isinstance(v, str):
        return "'" + v.replace("'", "''") + "'"
    if isinstance(v, float):
        r = repr(v)
        return r if ("." in r or "e" in r) else r + ".0"
    return str(int(v))


def write_table(out, name, columns, rows, chunk=100):
    out.append("CREATE TABLE %s (%s);" % (name, ", ".join("%s %s" % c for c in columns)))
    names = ", ".join(c[0] for c in columns)
    for start in range(0, len(rows), chunk):
        part = rows[start:start + chunk]
        out.append("INSERT INTO %s (%s) VALUES\n%s;" % (
            name, names, ",\n".join("(" + ", ".join(sql_value(v) for v in r) + ")" for r in part)))
    out.append("")


HEADER = "-- Generated by tools/datagen/gen_data.py: edit the generator and re-run it, not this file.\n"


def master_script(lang):
    rows = master_rows(lang)
    out = [HEADER]
    for name, columns in MASTER_TABLES:
        write_table(out, name, columns, rows[name])
    return "\n".join(out)


def user_script():
    out = [HEADER]
    for name, body in USER_TABLES:
        out.append("CREATE TABLE %s (%s);" % (name, body))
    out.append("")
    out.append("INSERT INTO i_user (i_user_id, uuid, password, dbid, coin, diamond, login_count, login_time, "
               "login_bonus, last_fever_time) VALUES (1, '0', '', 0, %d, %d, 0, 0, 0, 0);"
               % (START_COIN, START_DIAMOND))
    out.append("INSERT INTO i_quest (m_quest_id, floor_clear_count, clear_status) VALUES (1, 0, 0);")
    out.append("INSERT INTO i_record (m_mission_id, count) VALUES\n%s;"
               % ",\n".join("(%d, 0)" % mid for mid in sorted(MISSIONS)))
    out.append("")
    return "\n".join(out)


def main():
    data_dir = os.path.join(ROOT, "data")
    os.makedirs(data_dir, exist_ok=True)
    for file_name, text in [("mdata_en.sql", master_script(0)), ("mdata_ja.sql", master_script(1)),
                            ("idata.sql", user_script())]:
        with open(os.path.join(data_dir, file_name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print("wrote %d characters, %d skills, %d quests, %d items" % (len(CHARS), len(SK), len(QUESTS), len(ITEMS)))


if __name__ == "__main__":
    main()
