# Writes OUT: the prebuilt table of the layout file IN (cmake/LayoutNodes.cmake) as the array
# NAME in namespace gd::generated, for the tests of the table's generator.
include(${CMAKE_CURRENT_LIST_DIR}/LayoutNodes.cmake)
file(READ ${IN} text)
gd_layout_nodes(nodes ${NAME} "${text}")
file(WRITE ${OUT} "// Generated at build time from ${IN}. Do not edit.\n"
     "#include \"platform/layout_prebuilt.h\"\nnamespace gd::generated {\nusing K = PrebuiltNode;\n"
     "extern const PrebuiltNode ${NAME}[];\n${nodes}}  // namespace gd::generated\n")
