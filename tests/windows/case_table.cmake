# A table of cases, written the one way the Windows tests write them: a list variable whose
# elements are the fields, row after row, one row a line, the columns aligned and named in a
# comment line above the first row. A field that holds blanks is quoted; "" is an empty field.
#
#   set(release_image_rejections
#     # case            image                    reason
#     symbol_table      xp_check_probe_plain     "symbol table of [1-9][0-9]* symbols"
#     no_nx_compat      release_image_probe_...  "no NX_COMPAT flag"
#   )
#   function(add_rejection_test case image reason) ... endfunction()
#   tvkdma_for_each_case(release_image_rejections 3 add_rejection_test)
#
# tvkdma_for_each_case(<table-var> <columns> <command>) calls <command> once a row, in order,
# with the row's fields as its arguments, each exactly as the table holds it (empty fields,
# blanks and backslashes included). A table whose length is no whole number of rows stops the
# configuration. It is a macro, so a <command> that is a function reaches the caller's
# variables with PARENT_SCOPE (to gather options over the rows, say).
include_guard(GLOBAL)

macro(tvkdma_for_each_case table columns command)
  list(LENGTH ${table} tvkdma_case_fields)
  math(EXPR tvkdma_case_rest "${tvkdma_case_fields} % ${columns}")
  if(tvkdma_case_fields EQUAL 0 OR NOT tvkdma_case_rest EQUAL 0)
    message(FATAL_ERROR "The table ${table} has ${tvkdma_case_fields} fields, not rows of ${columns}")
  endif()
  math(EXPR tvkdma_case_last "${tvkdma_case_fields} - 1")
  foreach(tvkdma_case_first RANGE 0 ${tvkdma_case_last} ${columns})
    # Bracket arguments hand each field on verbatim; a plain expansion would drop empty ones.
    set(tvkdma_case_call "${command}(")
    foreach(tvkdma_case_offset RANGE 1 ${columns})
      math(EXPR tvkdma_case_index "${tvkdma_case_first} + ${tvkdma_case_offset} - 1")
      list(GET ${table} ${tvkdma_case_index} tvkdma_case_field)
      string(APPEND tvkdma_case_call " [==[${tvkdma_case_field}]==]")
    endforeach()
    cmake_language(EVAL CODE "${tvkdma_case_call})")
  endforeach()
endmacro()
