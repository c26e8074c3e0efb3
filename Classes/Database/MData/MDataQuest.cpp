/*
 * Loads m_quest by column position; the background file id and floor count stand between the two
 * levels and the two music ids.
 */
#include "Database/MData/MDataQuest.h"

#include "Database/MData/MDataRowReader.h"

void MDataQuest::selectQuest(std::vector<MData::Quest>& out) {
    MDataRowReader::selectAll("m_quest", out, [](MDataRowReader& row, MData::Quest& r) {
        row >> r.id >> r.stage >> r.kind >> r.name >> r.enemy_level >> r.boss_level >> r.background_file_id >>
            r.floor_count >> r.bgm_audio_id >> r.boss_bgm_audio_id;
    });
}
