/*
 * Pairs the separators 2-3, 4-5 and 6-7, leaving 1 and 8 without a partner.
 */
#include "export/SeparatorMirror.h"

int mirroredSeparator(int edit)
{
    if (edit < 2 || edit > 7)
        return 0;
    return edit % 2 == 0 ? edit + 1 : edit - 1;
}
