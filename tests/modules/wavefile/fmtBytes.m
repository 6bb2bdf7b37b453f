function b = fmtBytes(tag, channels, rate, bits)
  % b = fmtBytes(tag, channels, rate, bits): the 16 bytes of a plain
  % "fmt " chunk.
  align = channels * ceil(bits / 8);
  b = [typecast(uint16([tag channels]), 'uint8'), typecast(uint32([rate rate * align]), 'uint8'), ...
       typecast(uint16([align bits]), 'uint8')];
end
