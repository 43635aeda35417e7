# Takes the comments out of the text in the variable `text` for a file a
# player downloads: HTML comments, CSS and JavaScript block comments, and
# JavaScript comments that fill a line of their own. The page's and the
# service worker's code keep their comments in web/; nothing else in them
# looks like one.
macro(pivra_strip_comments text)
  string(REGEX REPLACE "<!--([^-]|-[^-])*-->\n?" "" ${text} "${${text}}")
  string(REGEX REPLACE "[ ]*/\\*([^*]|\\*+[^*/])*\\*+/\n?" "" ${text} "${${text}}")
  string(REGEX REPLACE "(^|\n)[ ]*//[^\n]*" "" ${text} "${${text}}")
endmacro()
