/*
 * Loads m_ability through the shared row reader; the seven fields are filled by position, in
 * column order.
 */
#include "Database/MData/MDataAbility.h"

#include "Database/MData/MDataRowReader.h"

void MDataAbility::selectAbility(std::vector<MData::Ability>& out) {
    MDataRowReader::selectAll("m_ability", out, [](MDataRowReader& row, MData::Ability& r) {
        row >> r.id >> r.description >> r.log_text >> r.scope >> r.effect_type >> r.character_type >>
            r.element;
    });
}
