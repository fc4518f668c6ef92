# Writes OUTPUT: a source defining SYMBOL as the text of INPUT, so that the
# program reads no file of its own at run time.
file(READ "${INPUT}" TEXT)
string(FIND "${TEXT}" ")pellix_text\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw string's closing delimiter")
endif()
get_filename_component(SOURCE_NAME "${INPUT}" NAME)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
