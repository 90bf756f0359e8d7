# SPDX-License-Identifier: GPL-3.0-or-later
# Writes TARGET, a copy of the font SOURCE whose family is "Kitewell Symbols", with fontTools'
# ttx (TTX): the font's name table is taken out as XML, renamed and merged into the copy.
#   cmake -DTTX=/usr/bin/ttx -DSOURCE=in.ttf -DTARGET=out.ttf -P rename-font.cmake
get_filename_component(work ${TARGET} DIRECTORY)
set(names ${work}/names.ttx)
execute_process(COMMAND ${TTX} -q -t name -o ${names} ${SOURCE} COMMAND_ERROR_IS_FATAL ANY)
file(READ ${names} table)
string(REPLACE "MaterialIcons-Regular" "KitewellSymbols-Regular" table "${table}")
string(REPLACE "Material Icons" "Kitewell Symbols" table "${table}")
file(WRITE ${names} "${table}")
execute_process(COMMAND ${TTX} -q -m ${SOURCE} -o ${TARGET} ${names} COMMAND_ERROR_IS_FATAL ANY)
