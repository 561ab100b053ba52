package com.harlix.mac_windowing_system;

/** The text input object of a focused text field. */
public class CocoaTextInputSession {}
