# Writes OUT: a C++ source holding every resources/*.dlg file as a string,
# so the program carries its dialog definitions without files beside it.
file(GLOB files ${DIR}/*.dlg)
list(SORT files)
set(body "// Generated from resources/*.dlg; do not edit.\n#include <string_view>\n#include <utility>\n#include <vector>\nnamespace ps {\nconst std::vector<std::pair<const char*, std::string_view>>& embeddedDialogFiles() {\n  static const std::vector<std::pair<const char*, std::string_view>> files = {\n")
foreach(f ${files})
  get_filename_component(name ${f} NAME)
  file(READ ${f} content)
  string(APPEND body "    {\"${name}\", R\"psdlg(${content})psdlg\"},\n")
endforeach()
string(APPEND body "  };\n  return files;\n}\n}  // namespace ps\n")
file(WRITE ${OUT}.tmp "${body}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.tmp ${OUT})
