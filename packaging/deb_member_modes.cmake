# Run by cpack on the packages it made: its ar writer takes each member's mode
# from the file it wrote under the builder's umask, so each is set to 100644, as
# dpkg-deb writes it. A member's header is 60 bytes: its mode at 40, its size at 48.
foreach(deb ${CPACK_PACKAGE_FILES})
  file(SIZE ${deb} size)
  set(at 8)
  while(at LESS size)
    file(READ ${deb} header OFFSET ${at} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 length)
    string(STRIP "${length}" length)
    math(EXPR mode_at "${at} + 40")
    execute_process(COMMAND sh -c "printf '100644  ' | dd of=\"$1\" bs=1 seek=\"$2\" conv=notrunc status=none" sh
      ${deb} ${mode_at} COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR at "${at} + 60 + ${length} + ${length} % 2")
  endwhile()
endforeach()
